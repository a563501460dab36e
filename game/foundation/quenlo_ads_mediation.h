#pragma once
// The game's advertisement facade reaches the publisher SDK through this adapter: every call forwards to
// QuenloAdsSdk (pacing, shows, answers) or QuenloSdk (the event log), and the break switch to the remote
// configuration. GameMasterInit installs it with AdsHelper::SetMediation.

#include "game/foundation/ads_helper.h"

namespace game {

class QuenloAdsMediation : public IAdsMediation {
 public:
  bool CheckNeedShowInterstitial() override;
  bool IsRewardedReady() override;
  void ShowRewarded(RewardAnswer onReward, const std::string& placement, const AdsPairs& pairs) override;
  void ShowInterstitial(const std::string& placement, const AdsPairs& pairs) override;
  void ShowBanner() override;
  void HideBanner() override;
  void LogEvent(const std::string& name, const AdsPairs& pairs) override;
  void LogPlay(quenlo::GameLoggerLevelPlayState state, const std::string& key, int level) override;
  bool AdsBreakEnable() override;
};

}  // namespace game
