#pragma once
// Wires the climb reward to the player once, on its first frame: makes sure the object tagged "Player" carries
// a height tracker and a coin reward calculator, then hands that object to the height bar, the reward panel and
// the world popups, so that they bind to the player's components even when those were added just now.

#include "engine/scene/behaviour.h"

namespace game {

class HeightDisplayUI;
class RewardDisplayUI;
class WorldRewardUI;

class ClimbRewardManager : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<ClimbRewardManager>& fields);

  engine::Ref<HeightDisplayUI> heightDisplayUI;
  engine::Ref<RewardDisplayUI> rewardDisplayUI;
  engine::Ref<WorldRewardUI> worldRewardUI;
  bool addComponentsToPlayerAtRuntime = true;
  bool debugMode = false;

 protected:
  void OnStart() override;
};

}  // namespace game
