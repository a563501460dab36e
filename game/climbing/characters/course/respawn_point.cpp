/*
 * Listens for the post-revive event from awake to destroy and moves its own runner to the stored
 * checkpoint. Other characters' revives are ignored, and without a checkpoint the runner stays
 * where the revive put it.
 */
#include "game/climbing/characters/course/respawn_point.h"

#include "engine/math/math.h"
#include "framework/core/static_bus.h"
#include "game/climbing/characters/character.h"
#include "game/foundation/events.h"

namespace game {

VANTER_TYPE(game::RespawnPoint, "Game.RespawnPoint", engine::Behaviour);

void RespawnPoint::Describe(engine::Fields<RespawnPoint>& fields) {
  fields.Add("character", &RespawnPoint::character).Add("_checkpoint", &RespawnPoint::_checkpoint);
}

void RespawnPoint::OnAwake() {
  ostrel::StaticBus<Event_Character_PostRevive>::Subscribe(this, &RespawnPoint::StaticBus_PostRevive);
}

void RespawnPoint::OnDestroy() {
  ostrel::StaticBus<Event_Character_PostRevive>::Unsubscribe(this, &RespawnPoint::StaticBus_PostRevive);
}

void RespawnPoint::StaticBus_PostRevive(const Event_Character_PostRevive* e) {
  Character* runner = character.Get();
  if (!runner || !_checkpoint || !e || e->Character != runner) return;
  glm::vec3 facing = _checkpoint->Forward();
  // Keeps just the heading, so a tilted checkpoint does not tilt the runner: a forward of (0,
  // -0.6, 0.8) becomes (0, 0, 0.8). A checkpoint must not point straight up or down, as no heading
  // would be left.
  facing.y = 0;
  runner->SetPositionAndRotation(_checkpoint->Position(), engine::LookRotation(facing, glm::vec3(0, 1, 0)));
}

}  // namespace game
