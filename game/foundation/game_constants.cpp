#include "game/foundation/game_constants.h"

#include "engine/core/static_state.h"
#include "engine/scene/runtime.h"

namespace game {

namespace {
// The layer numbers, looked up by name on first use (-1: not yet).
struct LayerCache {
  int _layerPlayer = -1, _layerPet = -1, _layerSummon = -1;
};
LayerCache& Cache() {
  return engine::ResettableState<LayerCache>();
}
int Lookup(int& cached, const char* name) {
  if (cached == -1) cached = engine::Engine().LayerFromName(name);
  return cached;
}
}  // namespace

int GameConstants::LayerPlayer() {
  return Lookup(Cache()._layerPlayer, "Player");
}
int GameConstants::LayerPet() {
  return Lookup(Cache()._layerPet, "Pet");
}
int GameConstants::LayerSummon() {
  return Lookup(Cache()._layerSummon, "Gacha");
}

}  // namespace game
