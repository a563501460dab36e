#pragma once
// A kinematic character's jetpack switch: the player control flies instead of jumping while it is on.

#include "framework/core/c_value.h"
#include "game/climbing/characters/character_base.h"

namespace game {

class CharacterBooster : public CharacterComponent {
 public:
  static void Describe(engine::Fields<CharacterBooster>& fields);

  ostrel::CValue<bool>& BoosterJetpackEnabled() { return _boosterJetpackEnabled; }
  /// Switch off, then EventBoosterUpdate.
  void DeactiveBooster();

  engine::Event<> EventBoosterUpdate;

 protected:
  void OnAwake() override;

 private:
  ostrel::CValue<bool> _boosterJetpackEnabled{false};
  engine::Ref<engine::SceneObject> _jetpackIns;
};

}  // namespace game
