// The foundation's own rules: whole currency amounts, the advertisement facade's answers, the counters, and a
// world switch whose scene does not load.

#include <memory>

#include "engine/scene/scene_object.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "framework/core/data_block.h"
#include "framework/presentation/toast/ui_notification_text.h"
#include "game/foundation/ads_helper.h"
#include "game/foundation/currency.h"
#include "game/foundation/currency_bar.h"
#include "game/foundation/data_records.h"
#include "game/foundation/game_manager.h"
#include "game/foundation/game_static.h"
#include "game/foundation/scene_loader_plus.h"
#include "game/foundation/world.h"
#include "tests/engine/engine_fixture.h"
#include "tests/game/foundation/fake_ads.h"

namespace game {
namespace {

class FoundationTest : public engine::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    runtime->AddModule(std::make_unique<engine::TweenSystem>());
  }
};

TEST_F(FoundationTest, AmountsBecomeWholeByTheirCeilingBeyondTheTolerance) {
  GameManager::SubscribeCeilUpCurrency();
  struct Case {
    double set, stored;
  } cases[] = {{10.5, 11}, {10.00005, 11}, {10.99995, 10.99995}, {10, 10}, {-0.5, 0}};
  for (const Case& c : cases) {
    DataCurrency::Get(CurrencyType::Gem).value(c.set);
    EXPECT_DOUBLE_EQ(DataCurrency::Get(CurrencyType::Gem).value(), c.stored) << "set " << c.set;
  }
  // A listener added after the manager's hears the whole amount first, then the fractional one it was given.
  std::vector<double> heard;
  DataCurrency::Get(CurrencyType::Coin).eventValueChanged.Add([&](double v) { heard.push_back(v); });
  DataCurrency::Get(CurrencyType::Coin).value(2.5);
  EXPECT_EQ(heard, (std::vector<double>{3, 2.5}));
  // Subscribing again adds nothing more to the same amounts.
  size_t listeners = DataCurrency::Get(CurrencyType::Coin).eventValueChanged.Count();
  GameManager::SubscribeCeilUpCurrency();
  EXPECT_EQ(DataCurrency::Get(CurrencyType::Coin).eventValueChanged.Count(), listeners);
}

TEST_F(FoundationTest, AHeldAmountOutlivesAClearAllAndTheNextRecordStartsAtZero) {
  SharedAmount held = DataCurrency::GetShared(CurrencyType::Coin);
  held->value(40);
  ostrel::CDataBlockHelper::ClearDeviceData();
  held->value(held->value() + 1);  // still a live value, though no longer the wallet's
  EXPECT_DOUBLE_EQ(held->value(), 41);
  EXPECT_DOUBLE_EQ(DataCurrency::Get(CurrencyType::Coin).value(), 0);
  EXPECT_NE(DataCurrency::GetShared(CurrencyType::Coin), held);
}

TEST_F(FoundationTest, RewardedAnswersFollowTheSkipSwitchAndReadiness) {
  std::vector<bool> answers;
  auto answer = [&](bool rewarded) { answers.push_back(rewarded); };
  // Nothing installed: the user is told and the answer is false before the call returns.
  AdsHelper::ShowRewarded(answer, AdsPlacement::Unset);
  ASSERT_EQ(answers, (std::vector<bool>{false}));
  ASSERT_NE(ostrel::UINotificationText::Current(), nullptr);
  EXPECT_EQ(ostrel::UINotificationText::Current()->text()->GetText(), AdsHelper::kNoAdsMessage);

  auto ads = std::make_shared<test::FakeAdsMediation>();
  AdsHelper::SetMediation(ads);
  AdsHelper::ShowRewarded(answer, AdsPlacement::UI_popup_MoreCurrency_Close);
  EXPECT_EQ(answers.size(), 1u);  // waits for the advertisement
  ASSERT_TRUE(ads->pending);
  ads->pending(true);
  EXPECT_EQ(answers.back(), true);
  EXPECT_EQ(ads->rewardedPlacements.back(), "UI_popup_MoreCurrency_Close");

  DataMaster::adsRewardSkip().value(true);
  ads->ready = false;
  AdsHelper::ShowRewarded(answer, AdsPlacement::Unset);
  EXPECT_EQ(answers, (std::vector<bool>{false, true, true}));
  EXPECT_EQ(ads->rewardedPlacements.size(), 1u);
}

TEST_F(FoundationTest, BannerAndInterstitialHonourTheirSkipSwitches) {
  auto ads = std::make_shared<test::FakeAdsMediation>();
  AdsHelper::SetMediation(ads);
  AdsHelper::ShowBanner();
  AdsHelper::HideBanner();
  EXPECT_EQ(ads->bannerShows, 1);
  EXPECT_EQ(ads->bannerHides, 0);
  DataMaster::adsBannerSkip().value(true);
  AdsHelper::ShowBanner();
  EXPECT_EQ(ads->bannerShows, 1);
  EXPECT_EQ(ads->bannerHides, 1);

  ads->interstitialDue = true;
  AdsHelper::ShowInterstitialBreak(AdsPlacement::UI_Popup_WorldSelection_Close);
  Frames(2);
  EXPECT_EQ(ads->interstitials, (std::vector<std::string>{"UI_Popup_WorldSelection_Close"}));
  DataMaster::adsInterSkip().value(true);
  AdsHelper::ShowInterstitial(AdsPlacement::Unset);
  EXPECT_EQ(ads->interstitials.size(), 1u);
}

TEST_F(FoundationTest, CounterCountsUpOnRealTimeAndSnapsTinyChanges) {
  engine::SceneObject& object = Active().CreateObject("Counter");
  DataCurrency::Get(CurrencyType::Coin).value(100);
  auto& bar = object.AddComponent<CurrencyBar>();
  bar.ForceUpdateValue(100);
  DataCurrency::Get(CurrencyType::Coin).value(1100);
  EXPECT_DOUBLE_EQ(bar.CurrentValue(), 1100);  // the target moves at once; the text follows over 0.7 s
  runtime->GetTime().timeScale = 0;            // real time: a paused game still counts
  Frames(60);
  EXPECT_DOUBLE_EQ(bar.CurrentValue(), 1100);
  DataCurrency::Get(CurrencyType::Coin).value(1100.0005);
  EXPECT_DOUBLE_EQ(bar.CurrentValue(), 1100);  // under 0.001: shown at once, the target stays
}

TEST_F(FoundationTest, AWorldWhoseSceneDoesNotLoadPutsEverythingBackAndUncovers) {
  engine::SceneObject& loaderObject = Active().CreateObject("Loader");
  auto& group = loaderObject.AddComponent<engine::CanvasGroup>();
  loaderObject.AddComponent<ScreenTransition>();
  auto& loader = loaderObject.AddComponent<SceneLoaderPlus>();
  (void)loader;
  Frames(1);
  GameStatic::Get().MapCoinMultiplier.value(1);
  DataWorld::WorldIndex().value(1);

  World_Config missing;
  missing.ID = 2;
  missing.coinMultiplier = 3;
  missing.SetSceneName("NoSuchWorld");
  missing.Switch();
  EXPECT_EQ(DataWorld::WorldIndex().value(), 2);
  engine::Log::ResetCounts();
  Frames(120);
  EXPECT_EQ(engine::Log::ErrorCount(), 1);  // the failure is said once
  EXPECT_EQ(DataWorld::WorldIndex().value(), 1);
  EXPECT_DOUBLE_EQ(GameStatic::Get().MapCoinMultiplier.value(), 1);
  EXPECT_FLOAT_EQ(group.Alpha(), 0);  // not left covered
  EXPECT_FALSE(group.BlocksRaycasts());
}

}  // namespace
}  // namespace game
