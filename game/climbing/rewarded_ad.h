#pragma once
// Rewarded advertisements as the climbing HUD asks for them: the advertisement facade with the Unset placement.

#include <functional>

namespace game {

class RewardedAd {
 public:
  using Answer = std::function<void(bool rewarded)>;

  /// Shows a rewarded advertisement (placement Unset); `onReward` is called once, possibly in a later frame.
  static void Show(Answer onReward);
};

}  // namespace game
