#include "game/climbing/characters/course/respawn_point.h"

#include "framework/core/static_bus.h"
#include "game/climbing/characters/character.h"
#include "game/foundation/events.h"

namespace game {

VANTER_TYPE(game::RespawnPoint, "Game.RespawnPoint", engine::Behaviour);

void RespawnPoint::Describe(engine::Fields<RespawnPoint>& fields) {
  fields.Add("character", &RespawnPoint::character).Add("_checkpoint", &RespawnPoint::_checkpoint);
}

void RespawnPoint::OnAwake() {
  ostrel::StaticBus<Event_Character_Revive>::Subscribe(this, &RespawnPoint::StaticBus_Revive);
}

void RespawnPoint::OnDestroy() {
  ostrel::StaticBus<Event_Character_Revive>::Unsubscribe(this, &RespawnPoint::StaticBus_Revive);
}

void RespawnPoint::StaticBus_Revive(const Event_Character_Revive* e) {
  Character* runner = character.Get();
  if (!runner || !_checkpoint) return;
  if (e && e->Character && e->Character != runner) return;
  if (!runner->IsState("Death")) return;  // already back, by another road
  ostrel::StaticBus<Event_Character_ReviveDestination>::Post(
      Event_Character_ReviveDestination(runner, _checkpoint->Position(), _checkpoint->Forward()));
}

}  // namespace game
