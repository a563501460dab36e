#pragma once
// Rewarded advertisements as the climbing HUD asks for them. A stand-in for the advertisement facade until it
// lands: the facade (or a test) installs the service that shows an advertisement and answers whether it was
// watched out; without one there is never an advertisement ready, so the user is told and the answer is false.

#include <functional>

namespace game {

class RewardedAd {
 public:
  using Answer = std::function<void(bool rewarded)>;
  using Service = std::function<void(Answer)>;

  /// Shows a rewarded advertisement (placement Unset); `onReward` is called once, possibly in a later frame.
  static void Show(Answer onReward);
  /// Installs the service that shows advertisements; empty removes it. Reset with the engine.
  static void SetService(Service service);
};

}  // namespace game
