#pragma once
// The SDK's advertisement facade: decides whether each format may show now (start delays since the first
// start on this device, gaps in game time since the last full-screen show), shows through the ad layer, logs
// the show and its outcome, and answers every caller that waits. Before InitAds nothing is ever ready.

#include <functional>
#include <memory>
#include <string>

#include "sdk/ads_mediation.h"
#include "sdk/quenlo_log.h"

namespace quenlo {

class QuenloAdsSdk {
 public:
  static constexpr float kAppOpenMinLastShow = 15;  // game seconds; below, the app-open gap rule is off
  static constexpr float kAppOpenMinGap = 30;       // game seconds between a full-screen show and app-open

  /// Creates the ad layer over the installed mediation client and the app-open manager.
  static void InitAds();
  /// Replaces the ad layer (tests).
  static void SetAdsManager(std::shared_ptr<IAdsManager> manager);
  static IAdsManager* AdsManager();
  static void SetRemoveAds(bool removeAds);

  static bool ShowInterstitial(const std::string& placement, const LogPairs& pairs = {});
  static bool ShowInterstitial(std::function<void()> onClosed, const std::string& placement,
                               const LogPairs& pairs = {});
  static void ShowRewarded(std::function<void(bool)> onReward, const std::string& placement,
                           const LogPairs& pairs = {});
  static bool IsRewardedReady();
  static bool IsInterstitialReady();
  static bool CheckNeedShowInterstitial();
  static bool IsInterstitialOKToShow();
  static bool IsBlockAds(const std::string& placement);
  static bool IsBannerOKToShow();
  static void ShowBanner();
  static void HideBanner();
  static void ReloadBanner();
  static bool IsMRECOKToShow();
  static bool ShowMREC(const std::string& placement, AdsViewPosition position);
  static void HideMREC();
  static void ShowAppOpen(std::function<void()> actionComplete = nullptr);

  /// Game time of the last full-screen show or close.
  static float LastTimeShowInter();
};

}  // namespace quenlo
