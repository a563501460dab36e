/*
 * Gates, shows and logs each advertisement format over a replaceable ad layer. A request passes
 * the rules that apply to its format, such as the free-ads switch, remote start delays, gaps and
 * blocked placements, before it reaches the layer. For full-screen formats a callback then logs
 * the outcome and answers the caller. These formats share one time stamp, written at show and at
 * close, which spaces interstitials and app-open advertisements. Until InitAds or SetAdsManager
 * supplies a layer, the readiness checks answer false.
 */
#include "sdk/quenlo_ads_sdk.h"

#include "engine/core/log.h"
#include "engine/core/static_state.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "sdk/analytics_manager.h"
#include "sdk/quenlo_app_open_manager.h"
#include "sdk/quenlo_config.h"
#include "sdk/quenlo_sdk.h"
#include "sdk/remote_config.h"

namespace quenlo {

namespace {
struct State {
  std::shared_ptr<IAdsManager> adsManager;
  // Game seconds of the latest show or close of an interstitial, rewarded or app-open
  // advertisement; 0 until the first one.
  float lastTimeShowInter = 0;
  bool isRemoveAds = false;
};
State& GetState() {
  return engine::ResettableState<State>();
}

float GameTime() {
  return static_cast<float>(engine::Engine().GetTime().time);
}
float Gap() {
  return GameTime() - GetState().lastTimeShowInter;
}
// Wall-clock seconds, used for the start delays. The gap rules run on game time instead, so the
// two must not be compared.
float Elapsed() {
  return static_cast<float>(AppUtils::CurrentTimeSeconds() - QuenloSdk::timeFirstOpen());
}
bool FreeAds() {
  QuenloConfig* config = QuenloConfig::CONFIG();
  return config && config->freeAds;
}
void Stamp() {
  GetState().lastTimeShowInter = GameTime();
}
}  // namespace

void QuenloAdsSdk::InitAds() {
  State& s = GetState();
  s.lastTimeShowInter = 0;
  QuenloConfig* config = QuenloConfig::CONFIG();
  // Stands in when there is no settings asset. It is a named local because the reference `c` may
  // bind to it and is used below.
  QuenloConfig defaults;
  const QuenloConfig& c = config ? *config : defaults;
  s.adsManager = AdsMediation::Create(
      SdkServices::Get().mediation,
      {c.mediationInterstitial, c.mediationRewarded, c.mediationBanner, c.mediationMREC, c.mediationAppOpen});
  // The app-open manager is a scene component, so it needs an object to live on; its OnAwake asks
  // the engine to keep that object across scene loads.
  engine::SceneObject& holder = engine::Engine().ActiveScene().CreateObject("QuenloAppOpen");
  holder.AddComponent<QuenloAppOpenManager>();
}

void QuenloAdsSdk::SetAdsManager(std::shared_ptr<IAdsManager> manager) {
  GetState().adsManager = std::move(manager);
}

IAdsManager* QuenloAdsSdk::AdsManager() {
  return GetState().adsManager.get();
}

void QuenloAdsSdk::SetRemoveAds(bool removeAds) {
  GetState().isRemoveAds = removeAds;
}

float QuenloAdsSdk::LastTimeShowInter() {
  return GetState().lastTimeShowInter;
}

bool QuenloAdsSdk::IsInterstitialOKToShow() {
  const RemoteConfig& config = RemoteConfig::CONFIG();
  if (GetState().isRemoveAds || config.IsUpAppVersion()) return false;
  float elapsed = Elapsed();
  if (config.GetTimeStartToShowInterstitial() > elapsed) return false;
  // With a required gap of 30 and a last show at game second 100, second 129 is refused and 130
  // allowed. Before any show the stamp is 0, so the gap counts from game second 0.
  return Gap() >= config.GetTimeBetweenShowInterstitial(elapsed);
}

bool QuenloAdsSdk::CheckNeedShowInterstitial() {
  // With freeAds on there is nothing to show, so this answers false, whereas ShowInterstitial
  // reports true.
  if (FreeAds() || !IsInterstitialOKToShow() || GetState().isRemoveAds) return false;
  return IsInterstitialReady();
}

bool QuenloAdsSdk::IsInterstitialReady() {
  IAdsManager* m = AdsManager();
  return m && m->IsInterstitialReady();
}

bool QuenloAdsSdk::IsRewardedReady() {
  IAdsManager* m = AdsManager();
  return m && m->IsRewardedReady();
}

bool QuenloAdsSdk::IsBlockAds(const std::string& placement) {
  return RemoteConfig::CONFIG().IsBlockAds(placement);
}

bool QuenloAdsSdk::ShowInterstitial(const std::string& placement, const LogPairs& pairs) {
  return ShowInterstitial(nullptr, placement, pairs);
}

bool QuenloAdsSdk::ShowInterstitial(std::function<void()> onClosed, const std::string& placement,
                                    const LogPairs& pairs) {
  // freeAds counts as a finished show: the caller is answered at once and gets true, but nothing
  // is logged or stamped.
  if (FreeAds()) {
    if (onClosed) onClosed();
    return true;
  }
  if (IsInterstitialOKToShow() && IsInterstitialReady() && !IsBlockAds(placement)) {
    QuenloSdk::LogAds(GameLoggerAdsType::INTERSTITIAL, GameLoggerAdsState::SHOW, placement, pairs);
    // Stamped here and again on close, so the gap finally runs from the close: opened at 100 and
    // closed at 130, a gap of 30 ends at 160.
    Stamp();
    engine::Log::Info("Show Interstitial");
    // The callback holds its own copies of placement and pairs, because the caller's references
    // may be gone when the advertisement closes. The layer cannot be null here, as
    // IsInterstitialReady has just found one.
    AdsManager()->ShowInterstitial([onClosed = std::move(onClosed), placement, pairs] {
      if (onClosed) onClosed();
      QuenloSdk::LogAds(GameLoggerAdsType::INTERSTITIAL, GameLoggerAdsState::COMPLETE, placement, pairs);
      Stamp();
    });
    return true;
  }
  // A refused show still answers the caller, so a game flow that waits on onClosed goes on.
  if (onClosed) onClosed();
  return false;
}

void QuenloAdsSdk::ShowRewarded(std::function<void(bool)> onReward, const std::string& placement,
                                const LogPairs& pairs) {
  // freeAds or a blocked placement grants the reward without an advertisement. Start delays and
  // gaps are not checked for this format.
  if (FreeAds() || IsBlockAds(placement)) {
    if (onReward) onReward(true);
    return;
  }
  if (IsRewardedReady()) {
    QuenloSdk::LogAds(GameLoggerAdsType::REWARDED, GameLoggerAdsState::SHOW, placement, pairs);
    // A rewarded show moves the shared stamp too, which also holds back the next interstitial
    // until its gap has passed.
    Stamp();
    engine::Log::Info("Show Rewarded");
    AdsManager()->ShowRewarded([onReward = std::move(onReward), placement, pairs](bool rewarded) {
      QuenloSdk::LogAds(GameLoggerAdsType::REWARDED, rewarded ? GameLoggerAdsState::COMPLETE : GameLoggerAdsState::FAIL,
                        placement, pairs);
      if (onReward) onReward(rewarded);
      Stamp();
    });
    return;
  }
  if (onReward) onReward(false);
}

bool QuenloAdsSdk::IsBannerOKToShow() {
  const RemoteConfig& config = RemoteConfig::CONFIG();
  if (GetState().isRemoveAds || config.IsUpAppVersion()) return false;
  return config.GetTimeStartToShowBanner() <= Elapsed();
}

void QuenloAdsSdk::ShowBanner() {
  if (!IsBannerOKToShow()) return;
  engine::Log::Info("Show Banner");
  if (IAdsManager* m = AdsManager()) m->ShowBanner();
}

void QuenloAdsSdk::HideBanner() {
  if (IAdsManager* m = AdsManager()) m->HideBanner();
}

void QuenloAdsSdk::ReloadBanner() {
  if (IAdsManager* m = AdsManager()) m->ReloadBanner();
}

bool QuenloAdsSdk::IsMRECOKToShow() {
  if (GetState().isRemoveAds) return false;
  return RemoteConfig::CONFIG().GetTimeStartToShowMREC() <= Elapsed();
}

bool QuenloAdsSdk::ShowMREC(const std::string& placement, AdsViewPosition position) {
  if (FreeAds() || IsBlockAds(placement) || !IsMRECOKToShow()) return false;
  if (IAdsManager* m = AdsManager()) m->ShowMREC(position);
  // True says that the rules allow the view; it does not depend on an ad layer being present.
  return true;
}

void QuenloAdsSdk::HideMREC() {
  if (IAdsManager* m = AdsManager()) m->HideMREC();
}

void QuenloAdsSdk::ShowAppOpen(std::function<void()> actionComplete) {
  const RemoteConfig& config = RemoteConfig::CONFIG();
  if (config.GetTimeStartToShowAppOpen() > Elapsed() || config.IsUpAppVersion()) {
    if (actionComplete) actionComplete();
    return;
  }
  // After a show stamped at 100, second 120 is refused (gap 20) and 130 allowed. After one stamped
  // at 10, the first test fails and even second 12 is allowed.
  if (GetState().lastTimeShowInter > kAppOpenMinLastShow && Gap() < kAppOpenMinGap) {
    engine::Log::Info("AppOpen not show: Time diff to last interstitial show time is not enough {}s", Gap());
    if (actionComplete) actionComplete();
    return;
  }
  Stamp();
  QuenloSdk::LogAds(GameLoggerAdsType::OPEN_ADS, GameLoggerAdsState::SHOW, "AppOpen");
  if (IAdsManager* m = AdsManager()) {
    m->ShowAppOpen([actionComplete = std::move(actionComplete)] {
      QuenloSdk::LogAds(GameLoggerAdsType::OPEN_ADS, GameLoggerAdsState::COMPLETE, "AppOpen");
      if (actionComplete) actionComplete();
      Stamp();
    });
  }
}

}  // namespace quenlo
