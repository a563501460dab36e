/*
 * Holds the rules for owning and entering worlds. World_Config combines content settings with the
 * saved record in DataWorld, found by its ID, while FactoryWorld turns the content list into
 * usable pointers and finds the current world. Switch changes the saved index and the live
 * multipliers first and loads the scene afterwards, so it carries the old values along to put back
 * if the load fails.
 */
#include "game/foundation/world.h"

#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "framework/core/utils_number.h"
#include "framework/presentation/popup/popup.h"
#include "framework/presentation/popup/popup_manager.h"
#include "game/foundation/data_records.h"
#include "game/foundation/game_static.h"
#include "game/foundation/reward_records.h"
#include "game/foundation/scene_loader_plus.h"
#include "game/foundation/world_selection.h"

namespace game {

VANTER_TYPE(game::World_Config, "Game.World_Config", engine::Asset);
VANTER_TYPE(game::FactoryWorld, "Game.FactoryWorld", engine::Asset);

void World_Config::Describe(engine::Fields<World_Config>& fields) {
  fields.Add("ID", &World_Config::ID)
      .Add("WorldName", &World_Config::WorldName)
      .Add("_sceneName", &World_Config::_sceneName)
      .Add("Thumbnail", &World_Config::Thumbnail)
      .Add("CostCup", &World_Config::CostCup)
      .Add("UnlockType", &World_Config::unlockType)
      .Add("IsCommingSoon", &World_Config::IsCommingSoon)
      .Add("coinMultiplier", &World_Config::coinMultiplier)
      .Add("climbMultiplier", &World_Config::climbMultiplier);
}

// The price is read again from its text on each call; the final comparison turns a negative or NaN
// result into 0.
double World_Config::CostConverted() const {
  if (CostCup.empty()) return 0;
  double cost = ostrel::UtilsNumber::ParseCompactNumber(CostCup);
  return cost > 0 ? cost : 0;
}

// Reading can write: for a Free world each call marks the record unlocked, so IsUnlocked, which
// goes through here, holds for such a world with no purchase.
World_Data& World_Config::Data() const {
  World_Data& data = DataWorld::Get(ID);
  if (unlockType == UnlockType::Free) data.Unlock();
  return data;
}

bool World_Config::IsUnlocked() const {
  return Data().IsUnlocked();
}

bool World_Config::IsSelected() const {
  return DataWorld::WorldIndex().value() == ID;
}

void World_Config::Unlock() {
  Data().Unlock();
  // An unlock at or below the best world changes the record alone. With best world 3, unlocking 2
  // stops here; unlocking 4 stores 4 and goes on to the gift.
  if (DataWorld::BestWorld().value() >= ID) return;
  DataWorld::BestWorld().value(ID);
  // The gift for time played follows the best world.
  if (const auto& switchTier = DailyGift_Static::SwitchGiftTierAndReset()) {
    switchTier();
  } else {
    DailyGift_Static::Load();
    DataDailyGift::Reset();
  }
}

void World_Config::Switch() {
  if (engine::Engine().ActiveScene().Name() == _sceneName) return;
  GameStatic::State& state = GameStatic::Get();
  // The old values are copied before the writes below, since the failure callback could no longer
  // read them from the shared state.
  int previousWorld = DataWorld::WorldIndex().value();
  double previousCoin = state.MapCoinMultiplier.value();
  double previousClimb = state.MapClimbSpeedMultiplier.value();
  bool fromSplash = GameStatic::IsSplash();
  int id = ID;
  state.MapCoinMultiplier.value(coinMultiplier);
  state.MapClimbSpeedMultiplier.value(climbMultiplier);
  DataWorld::WorldIndex().value(ID);
  // The callback captures plain values and the ID, not this, so it does not depend on the config
  // object when it runs.
  SceneLoaderPlus::Load(_sceneName, {}, [previousWorld, previousCoin, previousClimb, fromSplash, id] {
    GameStatic::State& s = GameStatic::Get();
    s.MapCoinMultiplier.value(previousCoin);
    s.MapClimbSpeedMultiplier.value(previousClimb);
    DataWorld::WorldIndex().value(previousWorld);
    if (!fromSplash) return;
    // The splash has nowhere to go back to: the first world is the way into the game.
    std::vector<World_Config*> configs = FactoryWorld::Configs();
    // The ID test ends the fallback. If world 3 fails from the splash, world 1 at the front is
    // tried; if that fails too, its own ID equals the front's and nothing more is tried.
    if (!configs.empty() && configs.front()->ID != id) configs.front()->Switch();
  });
}

void FactoryWorld::Describe(engine::Fields<FactoryWorld>& fields) {
  fields.Add("_configs", &FactoryWorld::_configs).Add("_selectionPopup", &FactoryWorld::_selectionPopup);
}

// Leaves out empty entries, so callers can use the pointers without a null test. The order of the
// content list is kept, which makes front() the first world.
std::vector<World_Config*> FactoryWorld::Configs() {
  std::vector<World_Config*> configs;
  for (const auto& config : Instance()->_configs)
    if (config) configs.push_back(config.Get());
  return configs;
}

World_Config* FactoryWorld::Get(int ID) {
  for (World_Config* config : Configs())
    if (config->ID == ID) return config;
  return nullptr;
}

World_Config* FactoryWorld::GetCurrent() {
  if (World_Config* current = Get(DataWorld::WorldIndex().value())) return current;
  std::vector<World_Config*> configs = Configs();
  return configs.empty() ? nullptr : configs.front();
}

const std::string& FactoryWorld::SelectionPopup() {
  return Instance()->_selectionPopup;
}

// Each call with a template asks for a new popup, so a caller that wants a single one has to check
// for an open one first.
World_Selection* FactoryWorld::GetSelection() {
  const std::string& path = SelectionPopup();
  if (path.empty()) return nullptr;
  ostrel::Popup* popup = ostrel::PopupManager::Create(path);
  return popup ? popup->Owner().GetComponent<World_Selection>() : nullptr;
}

}  // namespace game
