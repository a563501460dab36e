#pragma once
// The course's finish: the player's character reaching it wins (frozen, turned to the camera, confetti). The
// win is played once; a computer-driven character passes through unnoticed.

#include "engine/scene/behaviour.h"
#include "game/climbing/characters/character_base.h"

namespace game {

class FinishZone : public engine::Behaviour, public ICharacterCollidable {
 public:
  static void Describe(engine::Fields<FinishZone>& fields);

  bool IsFinished() const { return _isFinished; }

  void OnTriggerEnterFunc(Character& character) override;
  void OnTriggerExitFunc(Character&) override {}
  void OnCollisionEnterFunc(Character&) override {}
  void OnCollisionExitFunc(Character&) override {}

 private:
  bool _isFinished = false;
};

}  // namespace game
