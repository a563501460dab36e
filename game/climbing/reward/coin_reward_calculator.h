#pragma once
// The player's coin reward for one climb. While the player is on a ladder the reward follows the height the
// sibling tracker reports; leaving the ladder freezes it; jumping off (or leaving the ground at all after a
// climb) locks it; a landing below 10 display metres starts a short collection delay after which, when the
// player stands on the ground, the reward goes to the coin wallet, the coin flight is asked for and the reward
// resets. A landing higher up keeps the reward pending until the next landing below 10 m. Once per climb the
// reward can be doubled (the double-coin popup calls DoubleReward after a rewarded advertisement).

#include "engine/object/event.h"
#include "engine/scene/behaviour.h"
#include "game/foundation/coin_reward.h"

namespace game {

class CharacterMotor;
class ClimbController;
class IHeightTracker;
class PlayerMovement;

class CoinRewardCalculator : public engine::Behaviour, public ICoinRewardCalculator {
 public:
  static void Describe(engine::Fields<CoinRewardCalculator>& fields);
  /// Display metres up to which a climb pays nothing at all (a constant of the formula).
  static constexpr float kRewardHeightFloor = 4;
  /// Landings below this many display metres collect.
  static constexpr float kCollectBelowHeight = 10;

  double CurrentReward() const override { return isRewardActive ? currentReward : 0; }
  bool HasDoubledReward() const override { return hasDoubledReward; }
  double CalculateReward(float height) const override;
  void ResetReward() override;
  void DoubleReward() override;
  engine::Event<double>& OnRewardChanged() override { return onRewardChanged; }
  engine::Event<double>& OnRewardCollected() override { return onRewardCollected; }
  engine::Event<bool>& OnRewardDoubledStatusChanged() override { return onRewardDoubledStatusChanged; }
  bool IsWaitingToCollect() const { return isWaitingToCollect; }
  double CoinRewardPerMeter() const { return coinRewardPerMeter; }

  double baseCoinRewardPerMeter = 10;  ///< Coins per display metre before the game-wide factors.
  double minimumReward = 5;
  float heightThreshold = 1;           ///< Display metres at or below which the reward is 0.
  float rewardCollectionDelay = 0.5f;  ///< Game seconds between a landing and the payment.
  bool collectRewardOnGround = true;   ///< False: a landing pays at once.
  bool requireGroundedForCollection = true;
  bool debugLog = false;

 protected:
  void OnAwake() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;
  /// A quit gets no further frame: a reward still inside its collection delay is paid now, as the delay's end
  /// would pay it (the saves run later, at a later execution order).
  void OnApplicationQuit() override;

 private:
  IHeightTracker* Tracker() const;
  void RefreshCoinsPerMeter();
  void CoinFactorChanged(double value);
  void HeightChanged(float height);
  void ClimbStatusChanged(bool active);
  void SetRewardActive(bool active);
  void RaiseRewardChanged();
  void ClimbJumped();
  void LeftGround();
  void Landed(bool hasJustClimbed);
  void ClimbStarted();
  void CollectionDelayEnded();
  void CollectReward();

  double coinRewardPerMeter = 10;
  double currentReward = 0;
  engine::Ref<engine::Component> heightTracker;  // an IHeightTracker
  engine::Ref<PlayerMovement> playerMovement;
  engine::Ref<CharacterMotor> characterMotor;
  engine::Ref<ClimbController> climbController;
  bool isJumping = false;  // locked, waiting for a landing
  bool isRewardActive = false;
  bool isWaitingToCollect = false;
  bool landedToCollect = false;  // had its low landing and is still unpaid
  float rewardCollectionTimer = 0;
  bool hasDoubledReward = false;
  double rewardMultiplier = 1;
  engine::Event<double> onRewardChanged;
  engine::Event<double> onRewardCollected;
  engine::Event<bool> onRewardDoubledStatusChanged;
};

}  // namespace game
