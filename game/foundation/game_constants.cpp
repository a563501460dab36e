#include "game/foundation/game_constants.h"

#include "engine/core/static_state.h"
#include "engine/scene/runtime.h"

namespace game {

namespace {
struct LayerCache {
  int player = -1, pet = -1, summon = -1;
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
  return Lookup(Cache().player, "Player");
}
int GameConstants::LayerPet() {
  return Lookup(Cache().pet, "Pet");
}
int GameConstants::LayerSummon() {
  return Lookup(Cache().summon, "Gacha");
}

}  // namespace game
