#include "game/climbing/characters/character_booster.h"

#include "engine/scene/runtime.h"

namespace game {

VANTER_TYPE(game::CharacterBooster, "Game.CharacterBooster", game::CharacterComponent);

void CharacterBooster::Describe(engine::Fields<CharacterBooster>& f) {
  f.Add("_jetpackIns", &CharacterBooster::_jetpackIns);
}

void CharacterBooster::OnAwake() {
  _boosterJetpackEnabled.eventValueChanged.Add(*this, [this](bool isEnabled) {
    // The jetpack is flown on the controller's own thrust; no model is worn for it, so switching on has nothing
    // to spawn, and switching off takes away whatever model the scene gave the booster.
    if (isEnabled) return;
    if (engine::SceneObject* jetpack = _jetpackIns.Get()) engine::Engine().Destroy(*jetpack);
    _jetpackIns = nullptr;
  });
  if (CharacterBase* character = Character()) {
    character->EventDeath.Add(*this, [this] {
      if (engine::SceneObject* jetpack = _jetpackIns.Get()) jetpack->SetActive(false);
    });
    character->EventRevive.Add(*this, [this] {
      if (engine::SceneObject* jetpack = _jetpackIns.Get()) jetpack->SetActive(true);
    });
  }
}

void CharacterBooster::OnDestroy() {
  _boosterJetpackEnabled.eventValueChanged.Clear();
}

void CharacterBooster::DeactiveBooster() {
  _boosterJetpackEnabled.value(false);
  EventBoosterUpdate.Raise();
}

}  // namespace game
