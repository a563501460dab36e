/*
 * Hands this object's transform to the linked respawn point when the player enters, replacing the
 * one held before, so the latest checkpoint touched counts even if it lies earlier on the course.
 */
#include "game/climbing/characters/course/checkpoint_zone.h"

#include "game/climbing/characters/character.h"
#include "game/climbing/characters/course/respawn_point.h"

namespace game {

VANTER_TYPE(game::CheckpointZone, "Game.CheckpointZone", engine::Behaviour);

void CheckpointZone::Describe(engine::Fields<CheckpointZone>& fields) {
  fields.Add("respawn", &CheckpointZone::respawn);
}

void CheckpointZone::OnTriggerEnterFunc(Character& character) {
  if (character.IsPlayer() && respawn) respawn->SetCheckpoint(GetTransform());
}

}  // namespace game
