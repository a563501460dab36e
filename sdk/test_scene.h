#pragma once
// The SDK's test scene: it starts the SDK by itself, in test mode (no advertisement start delay or gap), and
// its buttons show an interstitial and a rewarded advertisement; the two collapsible-banner buttons do
// nothing, and the banner size field is not read.

#include "engine/scene/behaviour.h"

namespace engine {
class Button;
}

namespace quenlo {

class TestScene : public engine::Behaviour {
 public:
  static constexpr const char* kInterstitialPlacement = "Test Interstitial";
  static constexpr const char* kRewardedPlacement = "Test Rewarded";
  static void Describe(engine::Fields<TestScene>& fields);
  static TestScene* INSTANCE();

  engine::Ref<engine::Button> btnShowInterstitial;
  engine::Ref<engine::Button> btnShowRewarded;
  engine::Ref<engine::Button> btnShowBannerCollapsible;
  engine::Ref<engine::Button> btnHideBannerCollapsible;

 protected:
  void OnAwake() override;
  void OnDestroy() override;
};

}  // namespace quenlo
