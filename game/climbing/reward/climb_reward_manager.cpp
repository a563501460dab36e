/*
 * Runs once at start, in two steps whose order matters: first the player object gets the tracker
 * and calculator it lacks, then the three displays are given that object. By the time a display
 * looks for those components they are already there. Each display reference is optional and is
 * skipped when empty.
 */
#include "game/climbing/reward/climb_reward_manager.h"

#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "game/climbing/movement/height_tracker.h"
#include "game/climbing/reward/coin_reward_calculator.h"
#include "game/climbing/reward/height_display_ui.h"
#include "game/climbing/reward/reward_display_ui.h"
#include "game/climbing/reward/world_reward_ui.h"

namespace game {

VANTER_TYPE(game::ClimbRewardManager, "Torvane.Logic.Game.ClimbRewardManager", engine::Behaviour);

void ClimbRewardManager::Describe(engine::Fields<ClimbRewardManager>& fields) {
  fields.Add("heightDisplayUI", &ClimbRewardManager::heightDisplayUI)
      .Add("rewardDisplayUI", &ClimbRewardManager::rewardDisplayUI)
      .Add("worldRewardUI", &ClimbRewardManager::worldRewardUI)
      .Add("addComponentsToPlayerAtRuntime", &ClimbRewardManager::addComponentsToPlayerAtRuntime)
      .Add("debugMode", &ClimbRewardManager::debugMode);
}

void ClimbRewardManager::OnStart() {
  if (addComponentsToPlayerAtRuntime) {
    if (engine::SceneObject* player = engine::Engine().FindWithTag("Player")) {
      // The tracker first, so the calculator finds it when it is created.
      if (!player->GetComponent<IHeightTracker>()) player->AddComponent<HeightTracker>();
      // Looked up by interface, so another implementation already on the player is kept and no
      // second calculator is added.
      if (!player->GetComponent<ICoinRewardCalculator>()) player->AddComponent<CoinRewardCalculator>();
    }
  }
  // Found again outside the branch, because the displays need the player even when
  // addComponentsToPlayerAtRuntime is off.
  engine::SceneObject* player = engine::Engine().FindWithTag("Player");
  if (!player) {
    if (debugMode) engine::Log::Warning("ClimbRewardManager: no object tagged Player");
    // Nothing here tries again later, so the displays stay without a player from this manager.
    return;
  }
  if (HeightDisplayUI* bar = heightDisplayUI.Get()) bar->SetReferencesToPlayer(player);
  if (RewardDisplayUI* panel = rewardDisplayUI.Get()) panel->SetReferencesToPlayer(player);
  if (WorldRewardUI* popups = worldRewardUI.Get()) popups->SetReferencesToPlayer(player);
}

}  // namespace game
