// The foundation's own rules: whole currency amounts, the advertisement facade's answers, the counters, a
// world switch whose scene does not load, and the game manager's gameplay view and listeners.

#include <memory>

#include "engine/content/content_loader.h"
#include "engine/content/data.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "framework/core/data_block.h"
#include "framework/core/static_bus.h"
#include "framework/presentation/popup/popup_manager.h"
#include "framework/presentation/toast/ui_notification_text.h"
#include "framework/presentation/view/view.h"
#include "framework/presentation/view/view_container.h"
#include "game/foundation/ads_helper.h"
#include "game/foundation/currency.h"
#include "game/foundation/currency_bar.h"
#include "game/foundation/data_records.h"
#include "game/foundation/game_manager.h"
#include "game/foundation/game_static.h"
#include "game/foundation/gameplay_toggles.h"
#include "game/foundation/rating.h"
#include "game/foundation/scene_loader_plus.h"
#include "game/foundation/world.h"
#include "game/foundation/world_selection.h"
#include "tests/engine/engine_fixture.h"
#include "tests/framework/presentation/presentation_fixture.h"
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

TEST_F(FoundationTest, ExactlyOneSetOfCountersShowsWhileOverlayBurstsRun) {
  engine::SceneObject& root = engine::ContentLoader::Build(engine::Data::FromYaml(R"(
name: Bars
components:
  - {type: Game.UI_Overlay, _goCurrency: Bars/Overlay}
  - {type: Game.UI_View_Gameplay, _currency: Bars/Gameplay}
children:
  - {name: Overlay}
  - {name: Gameplay}
)",
                                                                                  "bars"),
                                                           Active(), nullptr);
  Frames(1);
  engine::SceneObject& overlay = *root.Find("Overlay");
  engine::SceneObject& gameplay = *root.Find("Gameplay");
  auto start = [](bool isOverlay) {
    Currency_Spread_Info info;
    info.IsOverlay = isOverlay;
    ostrel::StaticBus<Event_Currency_SpreadStart>::Post(Event_Currency_SpreadStart(info));
  };
  auto end = [] { ostrel::StaticBus<Event_Currency_SpreadEnd>::Post(Event_Currency_SpreadEnd(CurrencyType::Coin)); };
  EXPECT_FALSE(overlay.ActiveSelf());  // hidden before the first frame
  start(false);                        // not an overlay burst: nothing changes
  EXPECT_FALSE(overlay.ActiveSelf());
  EXPECT_TRUE(gameplay.ActiveSelf());
  start(true);
  start(true);
  end();
  EXPECT_TRUE(overlay.ActiveSelf());  // the second burst still runs
  EXPECT_FALSE(gameplay.ActiveSelf());
  ostrel::StaticBus<Event_Gacha_Exit>::Post(nullptr);  // a hatch exit leaves a running burst alone
  EXPECT_TRUE(overlay.ActiveSelf());
  end();
  EXPECT_FALSE(overlay.ActiveSelf());
  EXPECT_TRUE(gameplay.ActiveSelf());
  end();  // one end too many: the counts stay at 0
  start(true);
  end();
  EXPECT_FALSE(overlay.ActiveSelf());
  EXPECT_TRUE(gameplay.ActiveSelf());
}

TEST_F(FoundationTest, ASavedWorldThatLeftTheCatalogueStartsInTheFirstWorld) {
  DataWorld::WorldIndex().value(99);
  ASSERT_NE(FactoryWorld::GetCurrent(), nullptr);
  EXPECT_EQ(FactoryWorld::GetCurrent(), FactoryWorld::Configs().front());
}

class GameManagerTest : public ostrel::test::PresentationTest {
 protected:
  void SetUp() override {
    PresentationTest::SetUp();
    BuildStage();
    GameStatic::Get().InitializedFromSplash = true;  // as after the splash: the manager's start switches nothing
    manager = &Active().CreateObject("GameSingleton").AddComponent<GameManager>();
    Frames(1);
  }
  GameManager* manager = nullptr;
};

TEST_F(GameManagerTest, TheGameplayViewWaitsForABusyStackAndTwoAsksOpenOne) {
  manager->LoadViewGameplay();
  manager->LoadViewGameplay();  // dropped: one load at a time
  // Another view starts loading so that it is still loading when the manager's five frames are up.
  Frames(4);
  engine::Task<engine::Ref<ostrel::View>> other =
      ostrel::ViewHelper::PushAsync(engine::AssetReference{"templates/ui/views/gallery_notice.yaml"});
  Seconds(1.5);
  ASSERT_NE(manager->ViewGUI(), nullptr);
  EXPECT_FALSE(manager->IsLoadingView());
  int gameplayViews = 0;
  for (engine::SceneObject* child : ostrel::ViewContainer::Instance()->Owner().Children())
    gameplayViews += child->GetComponentInChildren<UI_View_Gameplay>(true) ? 1 : 0;
  EXPECT_EQ(gameplayViews, 1);

  // The hatch reveal hides it and the hatch exit shows it again.
  ostrel::StaticBus<Event_GUI_SetActive>::Post(Event_GUI_SetActive(false));
  EXPECT_FALSE(manager->ViewGUI()->Owner().ActiveSelf());
  ostrel::StaticBus<Event_Gacha_Exit>::Post(nullptr);
  EXPECT_TRUE(manager->ViewGUI()->Owner().ActiveSelf());
}

TEST_F(GameManagerTest, AGameplayViewLoadEndsWithItsManager) {
  manager->LoadViewGameplay();
  runtime->Destroy(manager->Owner());
  Seconds(0.5);
  EXPECT_TRUE(ostrel::ViewContainer::Instance()->Owner().Children().empty());
}

TEST_F(GameManagerTest, ADuplicateManagerListensToNothingAndTheFirstKeepsListening) {
  engine::Event<float>& jumpOff = GameStatic::Get().OnJumpOffLadderInHeight;
  ASSERT_EQ(jumpOff.Count(), 1u);
  size_t teleport = ostrel::StaticBus<Event_Teleport>::ListenerCount();
  Active().CreateObject("Second").AddComponent<GameManager>();
  EXPECT_EQ(jumpOff.Count(), 1u);
  EXPECT_EQ(ostrel::StaticBus<Event_Teleport>::ListenerCount(), teleport);
  Frames(2);  // the duplicate is gone
  EXPECT_EQ(jumpOff.Count(), 1u);

  // The first one still offers the rating from a high enough jump-off.
  struct Case {
    float height;
    int shown;
  } cases[] = {{5499.9f, 0}, {5500, 1}};
  for (const Case& c : cases) {
    jumpOff.Raise(c.height);
    EXPECT_EQ(DataMaster::RatingShowCount().value(), c.shown) << c.height;
  }
  Seconds(0.5);
  engine::SceneObject* rating = ostrel::ViewContainer::Instance()->Owner().Find("RatingView");
  ASSERT_NE(rating, nullptr);
  EXPECT_NE(rating->GetComponent<Rating>(), nullptr);
  EXPECT_FLOAT_EQ(rating->GetComponent<engine::CanvasGroup>()->Alpha(), 1);  // opened and shown
}

TEST_F(GameManagerTest, AWorldBoughtWithExactlyItsCupsIsTravelledToOnceTheListHasClosed) {
  Teleport& pad = Active().CreateObject("PortalPad").AddComponent<Teleport>();
  pad.Open();
  pad.Open();  // already open: no second list
  EXPECT_EQ(ostrel::PopupManager::Count(), 1);
  Frames(40);  // past the opening
  ASSERT_TRUE(GameStatic::Get().WorldSelection);
  engine::SceneObject& list = GameStatic::Get().WorldSelection->Owner();
  auto click = [&](const std::string& path) {
    engine::SceneObject* button = list.Find(path);
    ASSERT_NE(button, nullptr) << path;
    button->GetComponent<engine::Button>()->Click();
  };
  EXPECT_FALSE(list.Find("Panel/Worlds/World2/Buttons/Go")->ActiveSelf());  // locked
  DataCurrency::Get(CurrencyType::Cup).value(FactoryWorld::Get(2)->CostConverted());
  click("Panel/Worlds/World2/Buttons/Unlock");
  EXPECT_DOUBLE_EQ(DataCurrency::Get(CurrencyType::Cup).value(), 0);
  EXPECT_EQ(DataWorld::BestWorld().value(), 2);
  EXPECT_TRUE(list.Find("Panel/Worlds/World2/Buttons/Go")->ActiveSelf());
  EXPECT_FALSE(list.Find("Panel/Worlds/World1/Buttons/Go")->ActiveSelf());  // the current world

  click("Panel/Worlds/World2/Buttons/Go");
  EXPECT_EQ(DataWorld::WorldIndex().value(), 1);  // the list closes first
  Frames(40);
  EXPECT_EQ(DataWorld::WorldIndex().value(), 2);
  EXPECT_DOUBLE_EQ(GameStatic::Get().MapCoinMultiplier.value(), FactoryWorld::Get(2)->coinMultiplier);
  EXPECT_FALSE(GameStatic::Get().WorldSelection);
}

}  // namespace
}  // namespace game
