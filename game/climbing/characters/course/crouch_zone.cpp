/*
 * Keeps a list of the steerable characters inside the trigger. Entering adds an entry and forces a
 * crouch, leaving removes one and forces standing, and the update crouches again whoever it finds
 * upright.
 */
#include "game/climbing/characters/course/crouch_zone.h"

#include <algorithm>

#include "game/climbing/characters/character.h"
#include "game/climbing/characters/character_kc.h"
#include "game/climbing/characters/character_kc_inputs.h"

namespace game {

VANTER_TYPE(game::CrouchZone, "Game.CrouchZone", engine::Behaviour);

void CrouchZone::Describe(engine::Fields<CrouchZone>&) {}

// Only a character steered through a controllable (the player) is asked; others have nothing to crouch with.
void CrouchZone::OnTriggerEnterFunc(Character& character) {
  auto* controllable = character.GetInterfaceInParentCached<ICharacterControllable>();
  if (!controllable) return;
  // One entry is added per enter and one removed per exit, so a character that entered twice is
  // still listed after its first exit and the next update crouches it again.
  _inside.emplace_back(&character);
  controllable->ForceCrouch();
}

void CrouchZone::OnTriggerExitFunc(Character& character) {
  auto it = std::find(_inside.begin(), _inside.end(), engine::Ref<Character>(&character));
  if (it != _inside.end()) _inside.erase(it);
  if (auto* controllable = character.GetInterfaceInParentCached<ICharacterControllable>())
    controllable->ForceUncrouch();
}

void CrouchZone::OnUpdate() {
  // Destroyed characters are dropped first, because the loop below uses each reference without a
  // null check.
  std::erase_if(_inside, [](const engine::Ref<Character>& c) { return !c; });
  for (const engine::Ref<Character>& ref : _inside) {
    Character* character = ref.Get();
    CharacterKC* controller = character->Controller();
    if (!controller || controller->Crouching().IsCrouching()) continue;
    if (auto* controllable = character->GetInterfaceInParentCached<ICharacterControllable>())
      controllable->ForceCrouch();
  }
}

}  // namespace game
