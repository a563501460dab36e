#include "game/climbing/characters/course/crouch_zone.h"

#include "game/climbing/characters/character.h"
#include "game/climbing/characters/character_kc_inputs.h"

namespace game {

VANTER_TYPE(game::CrouchZone, "Game.CrouchZone", engine::Behaviour);

void CrouchZone::Describe(engine::Fields<CrouchZone>&) {}

// Only a character steered through a controllable (the player) is asked; others have nothing to crouch with.
void CrouchZone::OnTriggerEnterFunc(Character& character) {
  if (auto* controllable = character.GetInterfaceInParentCached<ICharacterControllable>()) controllable->ForceCrouch();
}

void CrouchZone::OnTriggerExitFunc(Character& character) {
  if (auto* controllable = character.GetInterfaceInParentCached<ICharacterControllable>())
    controllable->ForceUncrouch();
}

}  // namespace game
