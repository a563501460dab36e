#pragma once
// Every advertisement the game shows goes through AdsHelper, named by an AdsPlacement whose name is the text
// the mediation receives. The facade applies the debug skip switches of DataMaster, tells the player when no
// rewarded advertisement is ready, and offers the break: a 2 s full-screen notice before a paced interstitial.
// The mediation itself is reached through IAdsMediation, which the publisher SDK installs at start-up; with none
// installed there is never an advertisement ready and no interstitial is due.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/content/asset_reference.h"
#include "framework/core/c_value.h"
#include "framework/core/data_block.h"
#include "framework/core/scriptable_object_singleton.h"
#include "framework/presentation/button/ui_button_base.h"

namespace ostrel {
class Popup;
}
namespace quenlo {
enum class GameLoggerLevelPlayState;
}

namespace game {

enum class AdsPlacement : int32_t {
  Unset = 0,
  Map_ShopStand_PetSpecial_Unlock = 101,
  Map_ShopStand_WingSpecial_Unlock = 102,
  Map_ShopStand_SkinSpecial_Unlock = 103,
  UI_Popup_DailyGift_SkippAll = 201,
  UI_Popup_LuckyWheel_Close = 202,
  UI_Popup_LuckyWheel_ButtonReward = 203,
  UI_Popup_HatchEggs_ButtonAutoHatch = 204,
  UI_Popup_ShopWing_Close = 205,
  UI_Popup_HatchEggs_Close = 206,
  UI_Popup_Inventory_Close = 207,
  UI_Popup_WorldSelection_Close = 208,
  UI_popup_MoreCurrency_Close = 209,
};

/// The placement's name, as the mediation and its block list know it ("Unset", "UI_popup_MoreCurrency_Close").
std::string_view AdsPlacementName(AdsPlacement placement);

using AdsPairs = std::vector<std::pair<std::string, std::string>>;
using RewardAnswer = std::function<void(bool rewarded)>;

/// What the facade needs of the advertisement mediation (the SDK's advertisement facade implements it).
class IAdsMediation {
 public:
  virtual ~IAdsMediation() = default;
  virtual bool CheckNeedShowInterstitial() = 0;
  virtual bool IsRewardedReady() = 0;
  /// Answers `onReward` once, later: true when watched out.
  virtual void ShowRewarded(RewardAnswer onReward, const std::string& placement, const AdsPairs& pairs) = 0;
  virtual void ShowInterstitial(const std::string& placement, const AdsPairs& pairs) = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void LogEvent(const std::string& name, const AdsPairs& pairs) = 0;
  /// The analytics event `key` without parameters, then the play log with the one pair `key` = `level`.
  virtual void LogPlay(quenlo::GameLoggerLevelPlayState state, const std::string& key, int level) = 0;
  /// The remote switch that puts the break notice before interstitials.
  virtual bool AdsBreakEnable() = 0;
};

class AdsHelper {
 public:
  static inline const std::string kNoAdsMessage = "No ads available at the moment, try again later!";

  /// Installs the mediation (reset with the engine); none: nothing is ever ready.
  static void SetMediation(std::shared_ptr<IAdsMediation> mediation);
  static IAdsMediation* Mediation();

  static void ShowBanner();
  /// Hides the banner only while the banner-skip switch is set.
  static void HideBanner();
  static void ShowInterstitial(AdsPlacement placement);
  static void ShowInterstitial(const std::string& placement, const AdsPairs& pairs = {});
  /// Fire and forget: when an interstitial is due, the break view for 2 s of game time (when enabled), then
  /// the interstitial.
  static void ShowInterstitialBreak(AdsPlacement placement);
  /// One answer to `onReward` (none when absent): at once with the reward-skip switch or with no advertisement
  /// ready (after the toast), otherwise when the advertisement closes.
  static void ShowRewarded(RewardAnswer onReward, AdsPlacement placement);
  static void ShowRewarded(RewardAnswer onReward, const std::string& placement, const AdsPairs& pairs);
  static bool IsInterstitialOKToShow();
  static bool IsRewardReadyToShow();
  static void LogEvent(const std::string& name, const AdsPairs& args);
  /// A level's play state: an analytics event named `key`, then the play log with `key` = `level`.
  static void LogPlay(quenlo::GameLoggerLevelPlayState state, const std::string& key, int level);
};

class LogHelper {
 public:
  static void LogWing(const std::string& ID);
};

/// The player's advertisement switches; nothing changes them, only the banner reads its own.
class DataAds : public ostrel::CDataBlock<DataAds> {
 public:
  static void Describe(engine::Fields<DataAds>& fields);
  static ostrel::CValue<bool>& rewardEnabled() { return instance()._rewardEnabled; }
  static ostrel::CValue<bool>& interEnabled() { return instance()._interEnabled; }
  static ostrel::CValue<bool>& bannerEnabled() { return instance()._bannerEnabled; }

 private:
  ostrel::CValue<bool> _rewardEnabled{true};
  ostrel::CValue<bool> _interEnabled{true};
  ostrel::CValue<bool> _bannerEnabled{true};
};

class FactoryAds : public ostrel::ScriptableObjectSingleton<FactoryAds> {
 public:
  static void Describe(engine::Fields<FactoryAds>& fields);
  /// The break view; empty when not configured.
  static engine::AssetReference ViewAdsBreak();

 private:
  engine::AssetReference _viewAdsBreak;
};

/// Shows the banner while it lives, following the player's banner switch.
class AdsPlayerBanner : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<AdsPlayerBanner>& fields);

 protected:
  void OnAwake() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void Refresh(bool = true);
  bool _isShow = true;
};

class UIButtonAdsInterstitial : public ostrel::UIButtonBase {
 public:
  static void Describe(engine::Fields<UIButtonAdsInterstitial>& fields);

 protected:
  void Button_OnClick() override;

 private:
  AdsPlacement _placement = AdsPlacement::Unset;
};

class UIButtonAdsReward : public ostrel::UIButtonBase {
 public:
  static void Describe(engine::Fields<UIButtonAdsReward>& fields);
  engine::Event<bool> eventReward;

 protected:
  void Button_OnClick() override;
  virtual bool _isSkip() const { return false; }
  virtual void HandleRewarded(bool rewarded);
  AdsPlacement _placement = AdsPlacement::Unset;
};

}  // namespace game

namespace engine {
template <>
struct EnumNames<game::AdsPlacement> {
  static constexpr std::pair<game::AdsPlacement, const char*> values[] = {
      {game::AdsPlacement::Unset, "Unset"},
      {game::AdsPlacement::Map_ShopStand_PetSpecial_Unlock, "Map_ShopStand_PetSpecial_Unlock"},
      {game::AdsPlacement::Map_ShopStand_WingSpecial_Unlock, "Map_ShopStand_WingSpecial_Unlock"},
      {game::AdsPlacement::Map_ShopStand_SkinSpecial_Unlock, "Map_ShopStand_SkinSpecial_Unlock"},
      {game::AdsPlacement::UI_Popup_DailyGift_SkippAll, "UI_Popup_DailyGift_SkippAll"},
      {game::AdsPlacement::UI_Popup_LuckyWheel_Close, "UI_Popup_LuckyWheel_Close"},
      {game::AdsPlacement::UI_Popup_LuckyWheel_ButtonReward, "UI_Popup_LuckyWheel_ButtonReward"},
      {game::AdsPlacement::UI_Popup_HatchEggs_ButtonAutoHatch, "UI_Popup_HatchEggs_ButtonAutoHatch"},
      {game::AdsPlacement::UI_Popup_ShopWing_Close, "UI_Popup_ShopWing_Close"},
      {game::AdsPlacement::UI_Popup_HatchEggs_Close, "UI_Popup_HatchEggs_Close"},
      {game::AdsPlacement::UI_Popup_Inventory_Close, "UI_Popup_Inventory_Close"},
      {game::AdsPlacement::UI_Popup_WorldSelection_Close, "UI_Popup_WorldSelection_Close"},
      {game::AdsPlacement::UI_popup_MoreCurrency_Close, "UI_popup_MoreCurrency_Close"}};
};
}  // namespace engine
