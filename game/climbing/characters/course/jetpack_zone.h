#pragma once
// A launch or landing pad for the jetpack: a kinematic character that enters it has its jetpack switched on
// (`enable` true) or off, and keeps that state after leaving. A character without a booster is left alone.

#include "engine/scene/behaviour.h"
#include "game/climbing/characters/character_base.h"

namespace game {

class JetpackZone : public engine::Behaviour, public ICharacterCollidable {
 public:
  static void Describe(engine::Fields<JetpackZone>& fields);

  bool enable = true;

  void OnTriggerEnterFunc(Character& character) override;
  void OnTriggerExitFunc(Character&) override {}
  void OnCollisionEnterFunc(Character&) override {}
  void OnCollisionExitFunc(Character&) override {}
};

}  // namespace game
