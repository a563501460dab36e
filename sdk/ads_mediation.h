#pragma once
// The SDK's ad layer: IAdsManager, implemented by AdsMediation over the engine's mediation client. It loads
// each format whose unit id the settings give, reloads after each show, retries failed interstitial and
// rewarded loads after 2, 4, 8, ... 64 s of real time, and reports each paid impression to analytics and
// attribution. A show that fails to display answers its caller once (rewarded: false; interstitial and
// app-open: closed) and loads again.

#include <functional>
#include <memory>
#include <string>

#include "engine/object/event.h"
#include "engine/services/ads_mediation_client.h"
#include "engine/tasks/task.h"

namespace quenlo {

using AdsViewPosition = engine::AdViewPosition;

class IAdsManager {
 public:
  virtual ~IAdsManager() = default;
  virtual void ShowInterstitial(std::function<void()> onClosed) = 0;
  virtual bool IsInterstitialReady() = 0;
  virtual void ShowRewarded(std::function<void(bool)> onRewarded) = 0;
  virtual bool IsRewardedReady() = 0;
  virtual void ShowAppOpen(std::function<void()> onClosed) = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void ReloadBanner() = 0;
  virtual void ShowMREC(AdsViewPosition position) = 0;
  virtual void HideMREC() = 0;
};

/// The unit ids of the five formats; empty switches a format off.
struct AdUnits {
  std::string interstitial, rewarded, banner, mrec, appOpen;
};

class AdsMediation : public IAdsManager, public std::enable_shared_from_this<AdsMediation> {
 public:
  static constexpr const char* kPlatform = "quenlo_mediation";
  static constexpr int kMaxRetryExponent = 6;  // 2^6 = 64 s, the longest wait between load retries

  /// Make with Create, so the delayed reloads can tell whether the layer still exists.
  static std::shared_ptr<AdsMediation> Create(std::shared_ptr<engine::IAdsMediationClient> client, AdUnits units);
  /// The real seconds before the reload after `attempts` failures in a row.
  static double RetryDelay(int attempts);

  void ShowInterstitial(std::function<void()> onClosed) override;
  bool IsInterstitialReady() override;
  void ShowRewarded(std::function<void(bool)> onRewarded) override;
  bool IsRewardedReady() override;
  void ShowAppOpen(std::function<void()> onClosed) override;
  void ShowBanner() override;
  void HideBanner() override;
  void ReloadBanner() override {}
  void ShowMREC(AdsViewPosition position) override;
  void HideMREC() override;

  int InterstitialRetryAttempt() const { return _interstitialRetryAttempt; }
  int RewardedRetryAttempt() const { return _rewardedRetryAttempt; }
  /// Raised when a banner loads.
  engine::Event<>& eventBannerLoaded() { return _eventBannerLoaded; }

 private:
  AdsMediation(std::shared_ptr<engine::IAdsMediationClient> client, AdUnits units);
  void Start();
  void OnInitialized();
  void OnLoaded(engine::AdFormat format);
  void OnLoadFailed(engine::AdFormat format);
  void OnDisplayFailed(engine::AdFormat format);
  void OnHidden(engine::AdFormat format);
  /// Gives the waiting caller of a full-screen format its one answer, then loads the format again.
  void AnswerAndReload(engine::AdFormat format, bool watchedOut);
  void OnRevenue(engine::AdFormat format, const engine::AdImpression& impression);
  /// Counts the failure and replaces the waiting reload (`tween`) with one after the back-off.
  void ScheduleReload(engine::AdFormat format, int& attempts, engine::CancellationSource& tween);
  static engine::Task<> ReloadLater(std::weak_ptr<AdsMediation> self, engine::AdFormat format, double seconds,
                                    engine::CancellationToken token);
  const std::string& Unit(engine::AdFormat format) const;

  std::shared_ptr<engine::IAdsMediationClient> client;
  AdUnits units;
  int _interstitialRetryAttempt = 0;
  int _rewardedRetryAttempt = 0;
  bool _isRewarded = false;
  bool _isBannerLoaded = false;
  engine::CancellationSource _tweenInterstitial;  ///< Cancels the waiting reload, if any.
  engine::CancellationSource _tweenRewardedVideo;
  std::function<void()> _eventInterstitialClosed;
  std::function<void(bool)> _eventRewarded;
  engine::Event<> _eventBannerLoaded;
  std::function<void()> _eventAppOpenClosed;
};

}  // namespace quenlo
