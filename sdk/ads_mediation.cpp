/*
 * Connects the game's ad requests to the mediation client and turns the client's events back into
 * answers. A full-screen show stores the caller's callback and asks the client to show; the hidden
 * or display-failed event later takes that callback, calls it and loads the next ad. Load failures
 * of interstitial and rewarded ads take a separate path, a cancellable delayed reload per format.
 * Client listeners and waiting reloads hold the layer weakly, so neither keeps it alive.
 */
#include "sdk/ads_mediation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "sdk/analytics_manager.h"
#include "sdk/quenlo_app_open_manager.h"

namespace quenlo {

using engine::AdFormat;

// Start has to run after the shared_ptr exists: inside the constructor weak_from_this() would
// still be empty, and each listener built from it would find no layer. The plain new is needed
// because the constructor is private, out of reach of make_shared.
std::shared_ptr<AdsMediation> AdsMediation::Create(std::shared_ptr<engine::IAdsMediationClient> client, AdUnits units) {
  std::shared_ptr<AdsMediation> layer(new AdsMediation(std::move(client), std::move(units)));
  layer->Start();
  return layer;
}

AdsMediation::AdsMediation(std::shared_ptr<engine::IAdsMediationClient> client, AdUnits units)
    : client(std::move(client)), units(std::move(units)) {}

// Doubles with each failure up to the cap: 1 failure gives 2 s, 3 give 8 s, 6 give 64 s, and 7 or
// more stay at 64 s.
double AdsMediation::RetryDelay(int attempts) {
  return std::pow(2.0, std::min(kMaxRetryExponent, attempts));
}

void AdsMediation::Start() {
  // The client's events reach this layer only while it exists.
  std::weak_ptr<AdsMediation> weak = weak_from_this();
  engine::AdsMediationListener listener;
  listener.loaded = [weak](AdFormat f, const std::string&) {
    if (auto self = weak.lock()) self->OnLoaded(f);
  };
  listener.loadFailed = [weak](AdFormat f, const std::string&) {
    if (auto self = weak.lock()) self->OnLoadFailed(f);
  };
  listener.displayFailed = [weak](AdFormat f, const std::string&) {
    if (auto self = weak.lock()) self->OnDisplayFailed(f);
  };
  listener.hidden = [weak](AdFormat f, const std::string&) {
    if (auto self = weak.lock()) self->OnHidden(f);
  };
  // Receiving the reward only sets a flag. The caller hears of it when the ad is hidden, so game
  // code does not resume while the ad still covers the screen.
  listener.rewardReceived = [weak](const std::string&) {
    if (auto self = weak.lock()) self->_isRewarded = true;
  };
  listener.revenuePaid = [weak](AdFormat f, const engine::AdImpression& impression) {
    if (auto self = weak.lock()) self->OnRevenue(f, impression);
  };
  // The listener is in place before initialization starts, so the events of the first loads have
  // somewhere to go.
  client->SetListener(std::move(listener));
  client->Initialize([weak] {
    if (auto self = weak.lock()) self->OnInitialized();
  });
}

const std::string& AdsMediation::Unit(AdFormat format) const {
  switch (format) {
    case AdFormat::Interstitial:
      return units.interstitial;
    case AdFormat::Rewarded:
      return units.rewarded;
    case AdFormat::Banner:
      return units.banner;
    case AdFormat::MRec:
      return units.mrec;
    case AdFormat::AppOpen:
      return units.appOpen;
  }
  // Reached only by a value outside the enum, since each format returns above.
  return units.interstitial;
}

// First load of each format that has a unit id. From here on, full-screen formats are loaded again
// by AnswerAndReload, and failed loads by ScheduleReload.
void AdsMediation::OnInitialized() {
  if (!units.interstitial.empty()) client->Load(AdFormat::Interstitial, units.interstitial);
  if (!units.rewarded.empty()) client->Load(AdFormat::Rewarded, units.rewarded);
  if (!units.banner.empty()) client->Load(AdFormat::Banner, units.banner);
  if (!units.appOpen.empty()) client->Load(AdFormat::AppOpen, units.appOpen);
  if (!units.mrec.empty()) client->Load(AdFormat::MRec, units.mrec);
}

void AdsMediation::OnLoaded(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial:
      // A success ends the run of failures, so the next failure waits 2 s again, however long the
      // last wait was.
      _interstitialRetryAttempt = 0;
      break;
    case AdFormat::Rewarded:
      _rewardedRetryAttempt = 0;
      break;
    case AdFormat::Banner:
      _isBannerLoaded = true;
      _eventBannerLoaded.Raise();
      break;
    case AdFormat::AppOpen:
      // The app-open manager may be waiting for its first ad, so it is told as soon as one has
      // loaded.
      if (QuenloAppOpenManager* manager = QuenloAppOpenManager::INSTANCE()) manager->CheckShowAppOpenFirst();
      break;
    case AdFormat::MRec:
      break;
  }
}

// Each of the two formats has its own counter and cancellation source, so failures of one neither
// lengthen nor cancel the wait of the other. The remaining formats schedule no retry here.
void AdsMediation::OnLoadFailed(AdFormat format) {
  if (format == AdFormat::Interstitial) ScheduleReload(format, _interstitialRetryAttempt, _tweenInterstitial);
  if (format == AdFormat::Rewarded) ScheduleReload(format, _rewardedRetryAttempt, _tweenRewardedVideo);
}

void AdsMediation::ScheduleReload(AdFormat format, int& attempts, engine::CancellationSource& tween) {
  // Counted before the delay is worked out, so the first failure waits 2 s and not 1 s.
  ++attempts;
  tween.Cancel();  // a new failure replaces the waiting reload
  // A cancelled source stays cancelled, so the new wait needs a fresh one.
  tween = engine::CancellationSource();
  ReloadLater(weak_from_this(), format, RetryDelay(attempts), tween.Token()).Forget();
}

// Static, with its arguments taken by value: the coroutine can outlive the layer and must not
// touch this after the wait. The weak pointer is locked only then, and a layer that is gone means
// no load.
engine::Task<> AdsMediation::ReloadLater(std::weak_ptr<AdsMediation> self, AdFormat format, double seconds,
                                         engine::CancellationToken token) {
  try {
    co_await engine::RealSeconds(seconds, token);
  } catch (const engine::OperationCanceled&) {
    // A cancelled wait ends quietly: a newer reload has taken over, and nobody awaits this
    // forgotten task to catch the exception.
    co_return;
  }
  if (auto layer = self.lock()) layer->client->Load(format, layer->Unit(format));
}

void AdsMediation::OnDisplayFailed(AdFormat format) {
  // The waiting caller gets its one answer (nothing was watched), then the format loads again.
  AnswerAndReload(format, false);
}

void AdsMediation::OnHidden(AdFormat format) {
  // The flag matters for rewarded ads alone; the other formats ignore it in AnswerAndReload.
  AnswerAndReload(format, _isRewarded);
}

void AdsMediation::AnswerAndReload(AdFormat format, bool watchedOut) {
  switch (format) {
    case AdFormat::Interstitial:
      // The exchange empties the slot before the call. A callback that immediately shows another
      // ad can therefore store its own callback without having it wiped afterwards, and a repeated
      // event finds nothing left to call.
      if (auto closed = std::exchange(_eventInterstitialClosed, nullptr)) closed();
      break;
    case AdFormat::Rewarded:
      if (auto rewarded = std::exchange(_eventRewarded, nullptr)) rewarded(watchedOut);
      break;
    case AdFormat::AppOpen:
      if (auto closed = std::exchange(_eventAppOpenClosed, nullptr)) closed();
      break;
    default:
      // Banner and MRec have no waiting caller and are not reloaded from here.
      return;
  }
  client->Load(format, Unit(format));
}

// One impression goes to both analytics and attribution with the same revenue figure, labelled USD
// in each.
void AdsMediation::OnRevenue(AdFormat, const engine::AdImpression& impression) {
  AnalyticsManager::Log("ad_impression", {{"ad_platform", std::string(kPlatform)},
                                          {"ad_source", impression.network},
                                          {"ad_unit_name", impression.unit},
                                          {"ad_format", impression.placement},
                                          {"value", impression.revenue},
                                          {"currency", std::string("USD")}});
  AttributionManager::TrackAdRevenue(
      {kPlatform, impression.revenue, "USD", impression.network, impression.unit, impression.placement, {}});
}

void AdsMediation::ShowInterstitial(std::function<void()> onClosed) {
  // Stored before Show, so that even an answer arriving during that call finds its callback. An
  // empty function is allowed; it is tested before use.
  _eventInterstitialClosed = std::move(onClosed);
  client->Show(AdFormat::Interstitial, units.interstitial);
}

bool AdsMediation::IsInterstitialReady() {
  return client->IsReady(AdFormat::Interstitial, units.interstitial);
}

void AdsMediation::ShowRewarded(std::function<void(bool)> onRewarded) {
  _eventRewarded = std::move(onRewarded);
  // Cleared for each show; otherwise a reward earned in the previous ad would make this one count
  // as watched even when closed early.
  _isRewarded = false;
  client->Show(AdFormat::Rewarded, units.rewarded);
}

bool AdsMediation::IsRewardedReady() {
  return client->IsReady(AdFormat::Rewarded, units.rewarded);
}

void AdsMediation::ShowAppOpen(std::function<void()> onClosed) {
  // With app-open ads switched off the caller is answered at once, so a flow that waits for the ad
  // to close carries on.
  if (units.appOpen.empty()) {
    if (onClosed) onClosed();
    return;
  }
  if (client->IsReady(AdFormat::AppOpen, units.appOpen)) {
    _eventAppOpenClosed = std::move(onClosed);
    client->Show(AdFormat::AppOpen, units.appOpen);
  } else {
    client->Load(AdFormat::AppOpen, units.appOpen);
  }
}

void AdsMediation::ShowBanner() {
  // With no unit id the format is switched off, and the banner and MRec calls do nothing.
  if (!units.banner.empty()) client->ShowBanner(units.banner);
}

void AdsMediation::HideBanner() {
  if (!units.banner.empty()) client->HideBanner(units.banner);
}

void AdsMediation::ShowMREC(AdsViewPosition position) {
  if (!units.mrec.empty()) client->ShowMRec(units.mrec, position);
}

void AdsMediation::HideMREC() {
  if (!units.mrec.empty()) client->HideMRec(units.mrec);
}

}  // namespace quenlo
