#pragma once
// The on-screen reward panel: the pending climb reward as a compact number while it is worth showing, with a
// double-reward button that opens the double-coin popup. It only listens; the reward is decided by the
// player's coin reward calculator. Every bind first drops the binding it holds, so the wiring's rebind and the
// panel's own first frame never leave it subscribed twice.

#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace game {

class GoalArea;
class ICoinRewardCalculator;
class IHeightTracker;
class PlayerMovement;

class RewardDisplayUI : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<RewardDisplayUI>& fields);
  /// Rebinds to the calculator, tracker and movement of `player`; nothing for none.
  void SetReferencesToPlayer(engine::SceneObject* player);
  void OnDoubleRewardButtonClicked();
  void DisableDoubleRewardButton();

  engine::Ref<engine::Text> rewardText;
  engine::Ref<engine::SceneObject> rewardPanel;
  engine::Ref<engine::Button> doubleRewardButton;
  std::string doubleRewardPopupPrefab;  ///< The double-coin popup template.
  bool debugMode = false;

 protected:
  void OnAwake() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  static constexpr double kFastFallCheckSeconds = 0.5;  // real time

  ICoinRewardCalculator* Calculator() const;
  IHeightTracker* Tracker() const;
  void TakeFrom(engine::SceneObject* player);
  void Subscribe();
  void Unsubscribe();
  bool PanelRule() const;
  void ApplyRules();
  void SetPanelShown(bool shown);
  void SetDoubleButtonShown(bool shown);
  void RewardChanged(double reward);
  void RewardCollected(double reward);
  void DoubledChanged(bool doubled);
  void StatusChanged(bool climbing);
  void GoalChanged(bool inside);
  void ClimbJumped();
  static engine::Task<> WatchFastFall(engine::Ref<RewardDisplayUI> self);

  engine::Ref<engine::Component> rewardCalculator;  // an ICoinRewardCalculator
  engine::Ref<engine::Component> heightTracker;     // an IHeightTracker
  engine::Ref<PlayerMovement> playerMovement;
  std::vector<engine::Ref<GoalArea>> goalAreas;
  bool playerInGoalArea = false;
  engine::RoutineHandle checkFastFalling;
  // What the current binding holds, so that it is dropped from the same objects it was added to.
  engine::Ref<engine::Component> boundCalculator, boundTracker;
  engine::Ref<PlayerMovement> boundMovement;
  std::vector<engine::Ref<GoalArea>> boundGoals;
};

}  // namespace game
