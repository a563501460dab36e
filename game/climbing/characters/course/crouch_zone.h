#pragma once
// A low passage: a kinematic character that enters the zone crouches and stands up again when it leaves. The
// player has no crouch control of its own, so a passage too low to walk carries one of these over its length,
// starting a step before the roof so that the capsule is already small when it gets there. A character that
// stands up inside (a jump does) is asked to crouch again, so it leaves the passage the way it came in.

#include <vector>

#include "engine/scene/behaviour.h"
#include "game/climbing/characters/character_base.h"

namespace game {

class CrouchZone : public engine::Behaviour, public ICharacterCollidable {
 public:
  static void Describe(engine::Fields<CrouchZone>& fields);

  void OnTriggerEnterFunc(Character& character) override;
  void OnTriggerExitFunc(Character& character) override;
  void OnCollisionEnterFunc(Character&) override {}
  void OnCollisionExitFunc(Character&) override {}

 protected:
  void OnUpdate() override;

 private:
  std::vector<engine::Ref<Character>> _inside;
};

}  // namespace game
