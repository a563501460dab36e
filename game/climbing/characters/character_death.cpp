/*
 * Swaps a dying character's skin for a ragdoll copy or an effect, and brings the skin back on
 * revive. OnStart hooks the two handlers to the root character's events, and OnDestroy unhooks
 * them. Both handlers reach the skin through RootObject(), so the object hidden by the death is
 * the one the revive shows again as long as it lives. The death handler ends by playing a sound
 * and posting two bus events.
 */
#include "game/climbing/characters/character_death.h"

#include "engine/content/content_loader.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"
#include "framework/core/extensions_list.h"
#include "framework/core/static_bus.h"
#include "framework/presentation/audio/audio_config.h"
#include "framework/presentation/audio/audio_manager.h"
#include "game/climbing/characters/character_ragdoll.h"
#include "game/climbing/characters/character_renderer.h"
#include "game/climbing/characters/game_character_skin.h"
#include "game/foundation/character_records.h"
#include "game/foundation/events.h"

namespace game {

VANTER_TYPE(game::CharacterDeath, "Game.CharacterDeath", game::CharacterComponent);

namespace {
constexpr float kEffectHeight = 1;  ///< World units above the character's feet.
}

void CharacterDeath::Describe(engine::Fields<CharacterDeath>& f) {
  f.Add("_sfxDeaths", &CharacterDeath::_sfxDeaths).Add("_vfx", &CharacterDeath::_vfx);
}

void CharacterDeath::OnStart() {
  if (CharacterBase* character = Character()) {
    character->EventDeath.Add(this, &CharacterDeath::OnCharacterDeath);
    character->EventRevive.Add(this, &CharacterDeath::OnCharacterRevive);
    // Kept apart from Character() so that OnDestroy unsubscribes from exactly the character
    // subscribed to here, or does nothing if that one is already gone.
    _subscribed = engine::Ref<CharacterBase>(character);
  }
}

void CharacterDeath::OnDestroy() {
  if (CharacterBase* character = _subscribed.Get()) {
    character->EventDeath.Remove(this, &CharacterDeath::OnCharacterDeath);
    character->EventRevive.Remove(this, &CharacterDeath::OnCharacterRevive);
  }
}

engine::SceneObject* CharacterDeath::RootObject() {
  if (!_objRootCached) {
    // Any missing link, be it character, renderer or skin, leaves the cache empty, and the next
    // call tries again.
    CharacterBase* character = Character();
    CharacterRenderer* renderer = character ? character->Renderer() : nullptr;
    if (Game::CharacterSkin* skin = renderer ? renderer->Skin() : nullptr)
      _objRootCached = engine::Ref<engine::SceneObject>(&skin->Owner());
  }
  return _objRootCached.Get();
}

void CharacterDeath::OnCharacterDeath() {
  CharacterBase* character = Character();
  if (!character) return;
  engine::SceneObject* root = RootObject();
  if (root) root->SetActive(false);
  // The root has just been hidden, so the search must include inactive objects. Without a root
  // there is no ragdoll, and the effect branch is taken.
  auto* ragdoll = root ? root->GetComponentInChildren<CharacterRagdoll>(true) : nullptr;
  if (ragdoll) {
    // The copy falls apart where the skin stood; the skin itself stays whole, hidden, for the revive.
    engine::SceneObject& copy = engine::Engine().Instantiate(*root, root->Parent());
    _objRagdoll = engine::Ref<engine::SceneObject>(&copy);
    copy.SetActive(true);
    // The ragdoll is looked up again inside the copy; exploding the one found above would break
    // the original skin.
    if (auto* copied = copy.GetComponentInChildren<CharacterRagdoll>(true)) copied->Explode();
  } else if (!_vfx.empty()) {
    // The effect stands upright above the feet with the character's rotation: feet at (3, 2, 0)
    // put it at (3, 3, 0).
    engine::Transform& t = character->GetTransform();
    engine::SceneObject& effect = engine::ContentLoader::Instantiate(_vfx);
    effect.GetTransform().SetPosition(t.Position() + glm::vec3(0, kEffectHeight, 0));
    effect.GetTransform().SetRotation(t.Rotation());
    _objVfx = engine::Ref<engine::SceneObject>(&effect);
  }
  // An empty list means a silent death, and no random entry is drawn from it.
  if (!_sfxDeaths.empty())
    ostrel::AudioManager::Play(ostrel::ExtensionsList::GetRandom(_sfxDeaths).Get(), GetTransform().Position());
  ostrel::StaticBus<Event_Character_Death>::Post(Event_Character_Death(character));
  ostrel::StaticBus<Event_Character_ReviveSubscribe>::Post(
      Event_Character_ReviveSubscribe(character, FactoryCharacter::RespawnAwaitDuration()));
}

void CharacterDeath::OnCharacterRevive() {
  // After a death that used the effect there is no copy to destroy, and only the skin is shown
  // again.
  if (engine::SceneObject* ragdoll = _objRagdoll.Get()) engine::Engine().Destroy(*ragdoll);
  _objRagdoll = nullptr;
  if (engine::SceneObject* root = RootObject()) root->SetActive(true);
}

}  // namespace game
