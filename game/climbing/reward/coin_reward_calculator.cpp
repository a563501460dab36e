/*
 * Turns events from the height tracker, motor, climb controller and player movement into one
 * pending reward and its payment. Height updates set currentReward while climbing; a jump or
 * leaving the ground sets isJumping; a low landing sets landedToCollect and, by default, starts
 * the delay that OnUpdate counts down. Each payment is CollectReward followed by ResetReward,
 * whether it comes from the delay's end, an immediate landing, the next climb or a quit. The
 * sibling components must exist before OnAwake, which looks them up once and subscribes to them.
 */
#include "game/climbing/reward/coin_reward_calculator.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "game/climbing/movement/character_motor.h"
#include "game/climbing/movement/climb_controller.h"
#include "game/climbing/movement/height_tracker.h"
#include "game/climbing/movement/player_movement.h"
#include "game/foundation/currency.h"
#include "game/foundation/currency_spread.h"
#include "game/foundation/events.h"
#include "game/foundation/game_static.h"

namespace game {

VANTER_TYPE(game::CoinRewardCalculator, "Torvane.Character.Movement.CoinRewardCalculator", engine::Behaviour);

void CoinRewardCalculator::Describe(engine::Fields<CoinRewardCalculator>& fields) {
  fields.Add("baseCoinRewardPerMeter", &CoinRewardCalculator::baseCoinRewardPerMeter)
      .Add("minimumReward", &CoinRewardCalculator::minimumReward)
      .Add("heightThreshold", &CoinRewardCalculator::heightThreshold)
      .Add("rewardCollectionDelay", &CoinRewardCalculator::rewardCollectionDelay)
      .Add("collectRewardOnGround", &CoinRewardCalculator::collectRewardOnGround)
      .Add("requireGroundedForCollection", &CoinRewardCalculator::requireGroundedForCollection)
      .Add("debugLog", &CoinRewardCalculator::debugLog);
}

IHeightTracker* CoinRewardCalculator::Tracker() const {
  // The reference is held as a Component because the tracker is known only by its interface. The
  // cast gives null when the reference is empty, so callers test the result.
  return dynamic_cast<IHeightTracker*>(heightTracker.Get());
}

void CoinRewardCalculator::OnAwake() {
  heightTracker = engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(GetComponent<IHeightTracker>()));
  playerMovement = engine::Ref<PlayerMovement>(GetComponent<PlayerMovement>());
  characterMotor = engine::Ref<CharacterMotor>(GetComponent<CharacterMotor>());
  climbController = engine::Ref<ClimbController>(GetComponent<ClimbController>());
  if (IHeightTracker* tracker = Tracker()) {
    tracker->OnHeightChanged().Add(this, &CoinRewardCalculator::HeightChanged);
    tracker->OnClimbStatusChanged().Add(this, &CoinRewardCalculator::ClimbStatusChanged);
  } else {
    engine::Log::Error("CoinRewardCalculator on \"{}\" needs a HeightTracker on the same object", Owner().Name());
  }
  if (PlayerMovement* movement = playerMovement.Get())
    movement->OnClimbJump.Add(this, &CoinRewardCalculator::ClimbJumped);
  if (CharacterMotor* motor = characterMotor.Get()) {
    motor->OnLanded.Add(this, &CoinRewardCalculator::Landed);
    motor->OnLeftGround.Add(this, &CoinRewardCalculator::LeftGround);
  } else {
    engine::Log::Error("CoinRewardCalculator on \"{}\" needs a CharacterMotor on the same object", Owner().Name());
  }
  if (ClimbController* climb = climbController.Get())
    climb->OnClimbStart.Add(this, &CoinRewardCalculator::ClimbStarted);
  // The coin factor is shared game state, not part of this object, so OnDestroy has to take this
  // listener off again as well.
  GameStatic::Get().CoinFactor.eventValueChanged.Add(this, &CoinRewardCalculator::CoinFactorChanged);
}

void CoinRewardCalculator::OnDestroy() {
  if (IHeightTracker* tracker = Tracker()) {
    tracker->OnHeightChanged().Remove(this, &CoinRewardCalculator::HeightChanged);
    tracker->OnClimbStatusChanged().Remove(this, &CoinRewardCalculator::ClimbStatusChanged);
  }
  if (PlayerMovement* movement = playerMovement.Get())
    movement->OnClimbJump.Remove(this, &CoinRewardCalculator::ClimbJumped);
  if (CharacterMotor* motor = characterMotor.Get()) {
    motor->OnLanded.Remove(this, &CoinRewardCalculator::Landed);
    motor->OnLeftGround.Remove(this, &CoinRewardCalculator::LeftGround);
  }
  if (ClimbController* climb = climbController.Get())
    climb->OnClimbStart.Remove(this, &CoinRewardCalculator::ClimbStarted);
  GameStatic::Get().CoinFactor.eventValueChanged.Remove(this, &CoinRewardCalculator::CoinFactorChanged);
}

void CoinRewardCalculator::OnStart() {
  // Set directly, without raising onRewardChanged; later changes go through SetRewardActive or
  // ResetReward.
  if (IHeightTracker* tracker = Tracker()) isRewardActive = tracker->IsClimbing() || tracker->HasClimbed();
  RefreshCoinsPerMeter();
}

void CoinRewardCalculator::CoinFactorChanged(double) {
  RefreshCoinsPerMeter();
}

// Mending a factor of 0 raises the change event, which can re-enter this method through
// CoinFactorChanged. The nested call already reads 1, so it goes no deeper. With a base of 10, a
// factor of 1.5 and a map multiplier of 2, a metre pays 30 coins.
void CoinRewardCalculator::RefreshCoinsPerMeter() {
  GameStatic::State& s = GameStatic::Get();
  // A factor of 0 would make every climb worthless; the shared value is mended (its listeners hear of it).
  if (s.CoinFactor.value() == 0) s.CoinFactor.value(1.0);
  coinRewardPerMeter = baseCoinRewardPerMeter * s.CoinFactor.value() * s.MapCoinMultiplier.value();
}

// The minimum is applied before the multiplier, so doubling doubles it too. At 1 coin per metre
// and a minimum of 5, a height of 4 pays 0, 4.5 pays 5 (10 when doubled) and 12 pays 12.
double CoinRewardCalculator::CalculateReward(float height) const {
  if (height <= kRewardHeightFloor) return 0;
  return std::max(minimumReward, coinRewardPerMeter * static_cast<double>(height)) * rewardMultiplier;
}

// Reports 0 while inactive, as CurrentReward does, so listeners and direct readers see the same
// amount.
void CoinRewardCalculator::RaiseRewardChanged() {
  onRewardChanged.Raise(isRewardActive ? currentReward : 0);
}

void CoinRewardCalculator::HeightChanged(float height) {
  IHeightTracker* tracker = Tracker();
  // Heights reported during a fall or the collection delay are ignored; otherwise coming down
  // would shrink the reward just earned.
  if (!tracker || !tracker->IsClimbing() || isWaitingToCollect) return;
  // Follows the present height, not the highest one reached: climbing back down lowers the reward.
  double reward = height > heightThreshold ? CalculateReward(height) : 0;
  if (reward == currentReward) return;
  currentReward = reward;
  RaiseRewardChanged();
}

void CoinRewardCalculator::SetRewardActive(bool active) {
  if (active == isRewardActive) return;
  isRewardActive = active;
  RaiseRewardChanged();
}

void CoinRewardCalculator::ClimbStatusChanged(bool active) {
  SetRewardActive(active);
}

void CoinRewardCalculator::OnUpdate() {
  // Read from the tracker every frame as well as through its event; SetRewardActive raises nothing
  // when the state is unchanged.
  if (IHeightTracker* tracker = Tracker()) SetRewardActive(tracker->IsClimbing() || tracker->HasClimbed());
  if (!isWaitingToCollect || !collectRewardOnGround) return;
  rewardCollectionTimer -= engine::GameTime().deltaTime;
  if (rewardCollectionTimer > 0) return;
  CollectionDelayEnded();
}

void CoinRewardCalculator::OnApplicationQuit() {
  if (isWaitingToCollect && currentReward > 0) CollectionDelayEnded();
}

void CoinRewardCalculator::CollectionDelayEnded() {
  // Cleared before the grounded test, so the delay ends once per landing even when nothing is
  // paid. In that case landedToCollect stays set, which lets ClimbStarted still pay the reward.
  isWaitingToCollect = false;
  CharacterMotor* motor = characterMotor.Get();
  if (requireGroundedForCollection && motor && !motor->IsGrounded()) {
    // Jumped again during the delay: that jump locked the reward again; the next low landing collects.
    if (debugLog) engine::Log::Info("CoinRewardCalculator: delay ended in the air, {} stays pending", currentReward);
    return;
  }
  if (currentReward > 0) {
    CollectReward();
    ResetReward();
  }
}

void CoinRewardCalculator::ClimbJumped() {
  isJumping = true;
}

void CoinRewardCalculator::LeftGround() {
  IHeightTracker* tracker = Tracker();
  // Covers leaving the ground without a ladder jump, such as walking off a ledge after a climb.
  // Without a climb there is nothing to lock.
  if (!isJumping && tracker && tracker->HasClimbed()) isJumping = true;
}

void CoinRewardCalculator::Landed(bool) {
  if (!isJumping) return;
  // Every landing uses up the lock, even one too high to pay. Landing at 12 m keeps the reward;
  // stepping off again sets the lock through LeftGround while the tracker still reports a climb,
  // and landing at 3 m then collects.
  isJumping = false;
  IHeightTracker* tracker = Tracker();
  if (!tracker || tracker->CurrentHeight() >= kCollectBelowHeight || !isRewardActive || currentReward <= 0) {
    if (debugLog) engine::Log::Info("CoinRewardCalculator: landing keeps {} pending", currentReward);
    return;
  }
  landedToCollect = true;
  if (collectRewardOnGround) {
    isWaitingToCollect = true;
    // Another qualifying landing during the delay starts the full delay again.
    rewardCollectionTimer = rewardCollectionDelay;
    return;
  }
  CharacterMotor* motor = characterMotor.Get();
  if (requireGroundedForCollection && motor && !motor->IsGrounded()) return;
  CollectReward();
  ResetReward();
}

void CoinRewardCalculator::ClimbStarted() {
  // A hop that ends on the ladder must not let the new climb overwrite a reward that already had its landing.
  if (!landedToCollect || currentReward <= 0) return;
  if (debugLog) engine::Log::Info("CoinRewardCalculator: paying {} before the next climb", currentReward);
  CollectReward();
  ResetReward();
}

// Does not clear currentReward, so ResetReward must follow at once or the same amount could be
// paid twice. Listeners of onRewardCollected run before the coins are added and before the reset.
void CoinRewardCalculator::CollectReward() {
  double reward = currentReward;
  if (debugLog) engine::Log::Info("CoinRewardCalculator: collecting {}", reward);
  onRewardCollected.Raise(reward);
  AddCurrencyWithSpread(CurrencyType::Coin, reward, CurrencySpreadMode::Random);
}

void CoinRewardCalculator::ResetReward() {
  currentReward = 0;
  isWaitingToCollect = false;
  landedToCollect = false;
  hasDoubledReward = false;
  rewardMultiplier = 1;
  IHeightTracker* tracker = Tracker();
  // Taken from the tracker instead of set to false: when the payment comes from ClimbStarted, a
  // new climb may already be under way and its reward has to count.
  isRewardActive = tracker && (tracker->IsClimbing() || tracker->HasClimbed());
  onRewardChanged.Raise(0);
  onRewardDoubledStatusChanged.Raise(false);
}

void CoinRewardCalculator::DoubleReward() {
  if (hasDoubledReward || !isRewardActive || currentReward <= 0) return;
  hasDoubledReward = true;
  // Must be set before HeightChanged, which recalculates with it: at 10 coins per metre and 12 m,
  // 120 becomes 240. It stays 2 until ResetReward, so further climbing before the payment is
  // doubled as well.
  rewardMultiplier = 2;
  IHeightTracker* tracker = Tracker();
  if (tracker && tracker->IsClimbing() && !isWaitingToCollect) {
    HeightChanged(tracker->CurrentHeight());
  } else {
    // Off the ladder (a goal area, a fall) or during the delay no height update follows: double what is pending.
    currentReward *= 2;
    RaiseRewardChanged();
  }
  onRewardDoubledStatusChanged.Raise(true);
}

}  // namespace game
