#include "game/climbing/characters/character_booster.h"

#include "engine/scene/runtime.h"

namespace game {

VANTER_TYPE(game::CharacterBooster, "Game.CharacterBooster", game::CharacterComponent);

void CharacterBooster::Describe(engine::Fields<CharacterBooster>& f) {
  f.Add("_boosterJetpackEnabled", &CharacterBooster::_boosterJetpackEnabled)
      .Add("_jetpackIns", &CharacterBooster::_jetpackIns);
}

void CharacterBooster::OnAwake() {
  _boosterJetpackEnabled.eventValueChanged.Add(*this, [this](bool isEnabled) {
    // The jetpack is flown on the controller's own thrust and no model is worn for it: switching on has nothing
    // to spawn, and switching off takes away a model only when one was ever put on.
    if (isEnabled) return;
    if (engine::SceneObject* jetpack = _jetpackIns.Get()) engine::Engine().Destroy(*jetpack);
    _jetpackIns = nullptr;
  });
  if (CharacterBase* character = Character()) {
    // A jetpack model hides with its dead wearer; a failure here must not stop the death or the revive.
    character->EventDeath.Add(*this, [this] {
      try {
        if (engine::SceneObject* jetpack = _jetpackIns.Get()) jetpack->SetActive(false);
      } catch (const std::exception&) {
      }
    });
    character->EventRevive.Add(*this, [this] {
      try {
        if (engine::SceneObject* jetpack = _jetpackIns.Get()) jetpack->SetActive(true);
      } catch (const std::exception&) {
      }
    });
  }
}

void CharacterBooster::DeactiveBooster() {
  _boosterJetpackEnabled.value(false);
  EventBoosterUpdate.Raise();
}

}  // namespace game
