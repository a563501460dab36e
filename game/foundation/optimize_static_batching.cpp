/*
 * When the component awakes, flags its owner and everything below it static; it has no fields to
 * describe.
 */
#include "game/foundation/optimize_static_batching.h"

#include "engine/scene/scene_object.h"

namespace game {

VANTER_TYPE(game::OptimizeStaticBatching, "Game.OptimizeStaticBatching", engine::Component);

void OptimizeStaticBatching::Describe(engine::Fields<OptimizeStaticBatching>&) {}

void OptimizeStaticBatching::OnAwake() {
  Owner().SetStaticRecursively(true);
}

}  // namespace game
