#pragma once
// A checkpoint of the course: the player's character entering it makes this object's transform (position and
// facing) the place where `respawn` brings the player back after a death.

#include "engine/scene/behaviour.h"
#include "game/climbing/characters/character_base.h"

namespace game {

class RespawnPoint;

class CheckpointZone : public engine::Behaviour, public ICharacterCollidable {
 public:
  static void Describe(engine::Fields<CheckpointZone>& fields);

  engine::Ref<RespawnPoint> respawn;

  void OnTriggerEnterFunc(Character& character) override;
  void OnTriggerExitFunc(Character&) override {}
  void OnCollisionEnterFunc(Character&) override {}
  void OnCollisionExitFunc(Character&) override {}
};

}  // namespace game
