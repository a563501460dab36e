#pragma once
// A stand-in advertisement mediation for tests: rewarded advertisements are ready when `ready` is set and hold
// their answer in `pending` until the test gives it; interstitials are counted by placement.

#include <string>
#include <vector>

#include "game/foundation/ads_helper.h"

namespace game::test {

class FakeAdsMediation : public IAdsMediation {
 public:
  bool CheckNeedShowInterstitial() override { return interstitialDue; }
  bool IsRewardedReady() override { return ready; }
  void ShowRewarded(RewardAnswer onReward, const std::string& placement, const AdsPairs&) override {
    pending = std::move(onReward);
    rewardedPlacements.push_back(placement);
  }
  void ShowInterstitial(const std::string& placement, const AdsPairs&) override { interstitials.push_back(placement); }
  void ShowBanner() override { ++bannerShows; }
  void HideBanner() override { ++bannerHides; }
  void LogEvent(const std::string& name, const AdsPairs&) override { events.push_back(name); }
  void LogPlay(quenlo::GameLoggerLevelPlayState, const std::string&, int) override {}
  bool AdsBreakEnable() override { return breakEnabled; }

  bool ready = true;
  bool interstitialDue = false;
  bool breakEnabled = false;
  RewardAnswer pending;
  std::vector<std::string> rewardedPlacements;
  std::vector<std::string> interstitials;
  std::vector<std::string> events;
  int bannerShows = 0;
  int bannerHides = 0;
};

}  // namespace game::test
