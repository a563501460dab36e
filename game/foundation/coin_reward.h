#pragma once
// The climb's coin reward as the rest of the game sees it: the reward panel, the world popups and the
// double-coin popup hold the player's calculator only through ICoinRewardCalculator. It lives here, below the
// climbing game, so that the foundation's double-coin popup can double a reward without including it.

#include "engine/object/event.h"

namespace game {

class ICoinRewardCalculator {
 public:
  virtual ~ICoinRewardCalculator() = default;
  /// The pending reward while the reward is active, else 0.
  virtual double CurrentReward() const = 0;
  virtual bool HasDoubledReward() const = 0;
  /// The reward for a height in display metres, with the current multiplier.
  virtual double CalculateReward(float height) const = 0;
  virtual void ResetReward() = 0;
  /// Doubles this climb's reward, once; safe to call at any time.
  virtual void DoubleReward() = 0;
  virtual engine::Event<double>& OnRewardChanged() = 0;
  /// The amount being paid out.
  virtual engine::Event<double>& OnRewardCollected() = 0;
  virtual engine::Event<bool>& OnRewardDoubledStatusChanged() = 0;
};

/// The double-coin popup: the reward panel hands it the calculator to double after a rewarded advertisement.
class IDoubleCoinPopup {
 public:
  virtual ~IDoubleCoinPopup() = default;
  virtual void SetRewardCalculator(ICoinRewardCalculator* calculator) = 0;
};

}  // namespace game
