/*
 * Stands between the game and whichever advertisement mediation is installed. Calls fetch the
 * mediation anew, apply the matching skip switch or the quitting check where there is one, and
 * then forward; without a mediation they do nothing or answer false. The banner component and the
 * two button components at the end are thin callers of this facade. A rewarded request carries its
 * callback through the same path, so the button hears the result whether or not an advertisement
 * was shown.
 */
#include "game/foundation/ads_helper.h"

#include "engine/core/log.h"
#include "engine/core/static_state.h"
#include "engine/scene/runtime.h"
#include "framework/presentation/toast/ui_notification_text.h"
#include "framework/presentation/view/view.h"
#include "framework/presentation/view/view_container.h"
#include "game/foundation/data_records.h"

namespace game {

VANTER_RECORD(game::DataAds, "Game.DataAds");
VANTER_TYPE(game::FactoryAds, "Game.FactoryAds", engine::Asset);
VANTER_TYPE(game::AdsPlayerBanner, "Game.AdsPlayerBanner", engine::Behaviour);
VANTER_TYPE(game::UIButtonAdsInterstitial, "Game.UIButtonAdsInterstitial", engine::Behaviour);
VANTER_TYPE(game::UIButtonAdsReward, "Game.UIButtonAdsReward", engine::Behaviour);

namespace {
constexpr float kBreakSeconds = 2;  // game time the break notice stays up

// Holds the one mediation pointer. The first call also registers a reset hook, once, so that the
// pointer does not outlive an engine reset.
std::shared_ptr<IAdsMediation>& Installed() {
  static std::shared_ptr<IAdsMediation> mediation;
  static bool registered = [] {
    engine::StaticState::OnReset([] { mediation.reset(); });
    return true;
  }();
  (void)registered;
  return mediation;
}

/// No advertisement starts while the application is going away (views and scenes are being torn down).
bool Quitting() {
  return !engine::Runtime::Exists() || engine::Engine().IsQuitting();
}

// The due check comes before the notice, so the player never sees a break that leads to nothing. A
// missing or failed break view does not stop the interstitial, it only removes the wait.
engine::Task<> InterstitialBreak(AdsPlacement placement) {
  IAdsMediation* mediation = AdsHelper::Mediation();
  if (!mediation || !mediation->CheckNeedShowInterstitial()) co_return;
  engine::AssetReference breakView = FactoryAds::ViewAdsBreak();
  if (mediation->AdsBreakEnable() && breakView.RuntimeKeyIsValid()) {
    // A weak handle: two breaks may overlap, and a world switch in the 2 s takes the view with its scene.
    engine::Ref<ostrel::View> view = co_await ostrel::ViewHelper::PushAsync(breakView);
    if (view) {
      co_await engine::Seconds(kBreakSeconds);
      if (ostrel::View* open = view.Get()) open->Close();
    }
  }
  // Goes back through the facade instead of using the pointer from above: after the wait the
  // mediation may have been replaced, the skip switch set or the application begun to quit, and
  // all three are looked at again here.
  AdsHelper::ShowInterstitial(placement);
}
}  // namespace

// Looks the value up in the enum's name table, so 205 gives "UI_Popup_ShopWing_Close". A value
// missing from the table gives "Unset", so a new placement needs an entry there too.
std::string_view AdsPlacementName(AdsPlacement placement) {
  for (const auto& [value, name] : engine::EnumNames<AdsPlacement>::values)
    if (value == placement) return name;
  return "Unset";
}

void AdsHelper::SetMediation(std::shared_ptr<IAdsMediation> mediation) {
  Installed() = std::move(mediation);
}

IAdsMediation* AdsHelper::Mediation() {
  return Installed().get();
}

// With the skip switch clear only the first branch acts; with it set only the second does, through
// HideBanner, which requires that same switch.
void AdsHelper::ShowBanner() {
  if (!DataMaster::adsBannerSkip().value()) {
    if (IAdsMediation* mediation = Mediation()) mediation->ShowBanner();
  }
  if (DataMaster::adsBannerSkip().value()) HideBanner();
}

void AdsHelper::HideBanner() {
  if (!DataMaster::adsBannerSkip().value()) return;
  if (IAdsMediation* mediation = Mediation()) mediation->HideBanner();
}

void AdsHelper::ShowInterstitial(AdsPlacement placement) {
  ShowInterstitial(std::string(AdsPlacementName(placement)));
}

void AdsHelper::ShowInterstitial(const std::string& placement, const AdsPairs& pairs) {
  if (DataMaster::adsInterSkip().value() || Quitting()) return;
  if (IAdsMediation* mediation = Mediation()) mediation->ShowInterstitial(placement, pairs);
}

// Returns at once; the check, the notice and the interstitial run in a detached task.
void AdsHelper::ShowInterstitialBreak(AdsPlacement placement) {
  if (Quitting()) return;
  InterstitialBreak(placement).Forget();
}

void AdsHelper::ShowRewarded(RewardAnswer onReward, AdsPlacement placement) {
  ShowRewarded(std::move(onReward), std::string(AdsPlacementName(placement)), {});
}

void AdsHelper::ShowRewarded(RewardAnswer onReward, const std::string& placement, const AdsPairs& pairs) {
  if (DataMaster::adsRewardSkip().value()) {
    // Skipping counts as watched, so the caller grants its reward without an advertisement.
    if (onReward) onReward(true);
    return;
  }
  // The callback is moved only inside this branch, so it is still intact for the refusal below.
  if (IAdsMediation* mediation = Mediation(); mediation && mediation->IsRewardedReady()) {
    mediation->ShowRewarded(std::move(onReward), placement, pairs);
    return;
  }
  ostrel::UINotificationText::Push(kNoAdsMessage);
  if (onReward) onReward(false);
}

// No mediation reads as not due, the same test that InterstitialBreak makes before its notice.
bool AdsHelper::IsInterstitialOKToShow() {
  IAdsMediation* mediation = Mediation();
  return mediation && mediation->CheckNeedShowInterstitial();
}

bool AdsHelper::IsRewardReadyToShow() {
  IAdsMediation* mediation = Mediation();
  return mediation && mediation->IsRewardedReady();
}

void AdsHelper::LogEvent(const std::string& name, const AdsPairs& args) {
  if (IAdsMediation* mediation = Mediation()) mediation->LogEvent(name, args);
}

void AdsHelper::LogPlay(quenlo::GameLoggerLevelPlayState state, const std::string& key, int level) {
  if (IAdsMediation* mediation = Mediation()) mediation->LogPlay(state, key, level);
}

void LogHelper::LogWing(const std::string& ID) {
  AdsHelper::LogEvent("exchange_wing", {{"wing_id", ID}});
}

void DataAds::Describe(engine::Fields<DataAds>& fields) {
  fields.Add("_rewardEnabled", &DataAds::_rewardEnabled)
      .Add("_interEnabled", &DataAds::_interEnabled)
      .Add("_bannerEnabled", &DataAds::_bannerEnabled);
}

void FactoryAds::Describe(engine::Fields<FactoryAds>& fields) {
  fields.Add("_viewAdsBreak", &FactoryAds::_viewAdsBreak);
}

// Returns a copy, which lets the break task keep its own reference across its waits.
engine::AssetReference FactoryAds::ViewAdsBreak() {
  return Instance()->_viewAdsBreak;
}

void AdsPlayerBanner::Describe(engine::Fields<AdsPlayerBanner>& fields) {
  fields.Add("_isShow", &AdsPlayerBanner::_isShow);
}

// Only subscribes; the first banner decision waits for OnStart.
void AdsPlayerBanner::OnAwake() {
  DataAds::bannerEnabled().eventValueChanged.Add(this, &AdsPlayerBanner::Refresh);
}

void AdsPlayerBanner::OnStart() {
  Refresh();
}

void AdsPlayerBanner::OnDestroy() {
  // The saved block may already be unloaded at teardown, and its event is touched only while it is
  // loaded.
  if (DataAds::IsLoaded()) DataAds::bannerEnabled().eventValueChanged.Remove(this, &AdsPlayerBanner::Refresh);
}

// The argument is ignored and the switch read again, so the same method serves the change event
// and the plain call from OnStart.
void AdsPlayerBanner::Refresh(bool) {
  if (_isShow && DataAds::bannerEnabled().value()) {
    AdsHelper::ShowBanner();
  } else {
    AdsHelper::HideBanner();
  }
}

void UIButtonAdsInterstitial::Describe(engine::Fields<UIButtonAdsInterstitial>& fields) {
  fields.Add("_placement", &UIButtonAdsInterstitial::_placement);
}

void UIButtonAdsInterstitial::Button_OnClick() {
  UIButtonBase::Button_OnClick();
  AdsHelper::ShowInterstitial(_placement);
}

void UIButtonAdsReward::Describe(engine::Fields<UIButtonAdsReward>& fields) {
  fields.Add("_placement", &UIButtonAdsReward::_placement);
}

void UIButtonAdsReward::Button_OnClick() {
  UIButtonBase::Button_OnClick();
  // A subclass can override this to grant the reward without going through the facade.
  if (_isSkip()) {
    HandleRewarded(true);
    return;
  }
  // The answer may come after the button is gone, for instance when its popup closed meanwhile;
  // the handle then yields null and the answer is dropped.
  engine::Ref<UIButtonAdsReward> self(this);
  AdsHelper::ShowRewarded(
      [self](bool rewarded) {
        if (UIButtonAdsReward* button = self.Get()) button->HandleRewarded(rewarded);
      },
      _placement);
}

// Raised for refusals as well, so listeners must check the value before granting anything.
void UIButtonAdsReward::HandleRewarded(bool rewarded) {
  eventReward.Raise(rewarded);
}

}  // namespace game
