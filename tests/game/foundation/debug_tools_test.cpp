// The debug tools: the console's hidden panel opens the debug popup, whose switches show and flip the saved
// flags, whose currency flies from the button, and whose settings buttons store whole volumes; the rating
// prompt's answers reach the store review as they should; and the get-more offer pays what was watched.

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/content/content_loader.h"
#include "engine/content/data.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/button.h"
#include "engine/ui/debug_console.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "framework/core/static_bus.h"
#include "framework/presentation/popup/popup.h"
#include "framework/presentation/popup/popup_manager.h"
#include "framework/presentation/store/app_store.h"
#include "game/foundation/ads_helper.h"
#include "game/foundation/currency.h"
#include "game/foundation/data_records.h"
#include "game/foundation/events.h"
#include "game/foundation/game_master_init.h"
#include "game/foundation/rating.h"
#include "game/foundation/settings.h"
#include "sdk/remote_config.h"
#include "tests/engine/engine_fixture.h"
#include "tests/game/collections/popup_stage.h"
#include "tests/game/foundation/content_folder_test.h"
#include "tests/game/foundation/fake_ads.h"

namespace game {
namespace {

// Opens the debug, rating and get-more popups as the game would, clicks their buttons by path and
// reads the effect back from saved records, bus events, fakes and the tree itself. DebugToolsTest
// registers the engine modules before it builds the popup stage, and its helpers open a settled
// popup, click a button and read its colour. Records, the remote configuration and the event bus
// are reached through statics, so a test sets them up before the popup that reads them. The last
// fixture works on an edited copy of the content folder instead, since it needs a game with no
// debug popup template.
constexpr const char* kDebugPopup = "templates/ui/popups/debug.yaml";

class DebugToolsTest : public engine::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    runtime->AddModule(std::make_unique<engine::Input>());
    engine::AudioSettings audio;
    audio.output = engine::AudioSettings::Output::Silent;
    runtime->AddModule(std::make_unique<engine::AudioSystem>(audio));
    runtime->AddModule(std::make_unique<engine::TweenSystem>());
    runtime->AddModule(std::make_unique<engine::UiSystem>()).SetScreenSize({1280, 720});
    stage = &test::BuildPopupStage(Active());
  }
  // Returns the popup's root object, which the "Panel/..." paths in the tests are looked up from.
  // It runs enough frames for the opening to end, so positions read afterwards no longer move.
  engine::SceneObject& OpenPopup() {
    ostrel::Popup* popup = ostrel::PopupManager::Create(kDebugPopup);
    EXPECT_NE(popup, nullptr);
    Frames(40);  // past the opening
    return popup->Owner();
  }
  // Calls the button component directly, with no pointer event sent through the input module. The
  // assertion returns from this helper only, so after a missing path the calling test is marked
  // failed but runs on.
  static void Click(engine::SceneObject& root, const std::string& path) {
    engine::SceneObject* object = root.Find(path);
    ASSERT_NE(object, nullptr) << path;
    object->GetComponent<engine::Button>()->Click();
  }
  static engine::Color ColourOf(engine::SceneObject& root, const std::string& path) {
    return root.Find(path)->GetComponent<engine::Image>()->GetColor();
  }
  // The root built by BuildPopupStage, borrowed from the scene; the rating test hangs its
  // hand-built view under it.
  engine::SceneObject* stage = nullptr;
};

TEST_F(DebugToolsTest, HidingTheConsolePanelOpensTheDebugPopupEachTime) {
  auto& console = runtime->AddModule(std::make_unique<engine::DebugConsole>(""));
  GameMasterInit::InitDebugConsole();
  console.SetPanelVisible(true);  // showing does nothing
  Frames(1);
  EXPECT_EQ(ostrel::PopupManager::Count(), 0);
  console.SetPanelVisible(false);
  Frames(1);
  EXPECT_EQ(ostrel::PopupManager::Count(), 1);
  // The panel is hidden at this point, so one press shows it and the next hides it. Only the
  // hiding opens a popup, which takes the count from 1 to 2, and the first popup is still open
  // beneath.
  console.Key(engine::DebugConsole::kToggleKey, true);  // shown again
  console.Key(engine::DebugConsole::kToggleKey, true);  // and hidden: a second popup
  Frames(1);
  EXPECT_EQ(ostrel::PopupManager::Count(), 2);
}

TEST_F(DebugToolsTest, TogglesShowTheirSwitchAtOnceAndFlipIt) {
  struct Case {
    const char* path;
    // The table holds the accessor functions, so each check asks for the record again instead of
    // reading a value captured when the table was made.
    ostrel::CValue<bool>& (*flag)();
  } cases[] = {
      {"Panel/DebugToggleAdRewardSkip", &DataMaster::adsRewardSkip},
      {"Panel/DebugToggleAdInterSkip", &DataMaster::adsInterSkip},
      {"Panel/DebugToggleAdBannerSkip", &DataMaster::adsBannerSkip},
      {"Panel/DebugToggleUIHidden", &DataMaster::uiHidden},
  };
  const engine::Color green{0, 1, 0, 1}, red{1, 0, 0, 1};
  // Set before the popup exists, so one of the four switches has to take its first colour from a
  // saved true while the others start from false.
  DataMaster::adsInterSkip().value(true);  // already on when the popup is made
  engine::SceneObject& popup = OpenPopup();
  for (const Case& c : cases) {
    // Kept from before the click so one set of checks serves both directions: adsInterSkip goes
    // from true and green to false and red, the others from false and red to true and green.
    bool before = c.flag().value();
    EXPECT_EQ(ColourOf(popup, c.path), before ? green : red) << c.path;
    Click(popup, c.path);
    EXPECT_EQ(c.flag().value(), !before) << c.path;
    // No frame runs between the click and this check, so the colour has to change within the click
    // itself.
    EXPECT_EQ(ColourOf(popup, c.path), before ? red : green) << c.path;
  }
}

TEST_F(DebugToolsTest, CurrencyButtonsAddTheirAmountAndFlyItFromTheButton) {
  std::vector<Currency_Spread_Info> spreads;
  // Copies the Info out of the event, so the checks after the click do not depend on how long the
  // event lives.
  uint64_t token = ostrel::StaticBus<Event_Currency_SpreadStart>::Subscribe(
      [&](const Event_Currency_SpreadStart* e) { spreads.push_back(e->Info); });
  engine::SceneObject& popup = OpenPopup();
  struct Case {
    const char* path;
    CurrencyType type;
    // The expected total as well as the amount added: the wallet starts empty and each currency
    // appears in one case. A second Gem case would find 1998 rather than 999.
    double amount;
  } cases[] = {{"Panel/DebugCurrencyCoin", CurrencyType::Coin, 1e93},
               {"Panel/DebugCurrencyGem", CurrencyType::Gem, 999},
               {"Panel/DebugCurrencyCup", CurrencyType::Cup, 999}};
  for (const Case& c : cases) {
    // Forgets the previous button's burst, so the size check below counts this click alone.
    spreads.clear();
    Click(popup, c.path);
    EXPECT_DOUBLE_EQ(DataCurrency::Get(c.type).value(), c.amount) << c.path;
    ASSERT_EQ(spreads.size(), 1u) << c.path;
    EXPECT_EQ(spreads[0].Type, c.type);
    EXPECT_DOUBLE_EQ(spreads[0].Amount, c.amount);
    EXPECT_EQ(spreads[0].SpreadMode, CurrencySpreadMode::FixedPoints);
    EXPECT_TRUE(spreads[0].IsOverlay);
    EXPECT_FALSE(spreads[0].IsBlackScreen);
    EXPECT_EQ(spreads[0].StartPosition, popup.Find(c.path)->GetTransform().Position());
  }
  // The listener refers to the local vector, so it has to leave the static bus before that vector
  // goes out of scope.
  ostrel::StaticBus<Event_Currency_SpreadStart>::Unsubscribe(token);
}

TEST_F(DebugToolsTest, TheBurstStartsAtTheButtonItCameFrom) {
  // Created before the click, because the burst is made in answer to an event and an overlay that
  // came later would have missed it.
  engine::SceneObject& overlay = engine::ContentLoader::Instantiate("templates/ui/overlay.yaml", nullptr);
  engine::SceneObject& popup = OpenPopup();
  Click(popup, "Panel/DebugCurrencyGem");
  Frames(2);  // the overlay's counters are shown, then the burst is made
  // Accepts the burst either beneath the Currency object or directly beneath the overlay.
  engine::SceneObject* burst = overlay.Find("Currency/Spread");
  if (!burst) burst = overlay.Find("Spread");
  ASSERT_NE(burst, nullptr);
  glm::vec3 origin = burst->Find("Root")->GetTransform().Position();
  glm::vec3 button = popup.Find("Panel/DebugCurrencyGem")->GetTransform().Position();
  // Button and burst live in different trees, so half a unit of rounding is allowed; depth is not
  // compared.
  EXPECT_NEAR(origin.x, button.x, 0.5f);
  EXPECT_NEAR(origin.y, button.y, 0.5f);
}

TEST_F(DebugToolsTest, ClearDataForgetsEveryRecordAndAsksToQuit) {
  // Both records are moved off their defaults first, otherwise the 0 and false expected at the end
  // would prove nothing.
  DataCurrency::Get(CurrencyType::Gem).value(50);
  DataMaster::adsRewardSkip().value(true);
  engine::SceneObject& popup = OpenPopup();
  Click(popup, "Panel/DebugButtonClearData");
  // Quitting is only a request, so the runtime still stands and the records can be read
  // afterwards. They are fetched again rather than held from before the click, so the checks see
  // what the game would now read.
  EXPECT_TRUE(runtime->IsQuitRequested());
  EXPECT_DOUBLE_EQ(DataCurrency::Get(CurrencyType::Gem).value(), 0);
  EXPECT_FALSE(DataMaster::adsRewardSkip().value());
}

TEST_F(DebugToolsTest, SettingButtonsStoreWholeVolumesAndShowTheirState) {
  DataSettings::musicVolume().value(0.3f);  // not written by the buttons, but on
  DataSettings::vibration().value(false);
  engine::SceneObject& popup = OpenPopup();
  EXPECT_TRUE(popup.Find("Panel/SettingMusicButton/On")->ActiveSelf());
  EXPECT_FALSE(popup.Find("Panel/SettingMusicButton/Off")->ActiveSelf());
  EXPECT_FALSE(popup.Find("Panel/SettingVibrationButton/On")->ActiveSelf());
  // Music goes from 0.3 to 0 and then to 1: the button stores off or full volume and does not
  // bring back the earlier 0.3.
  Click(popup, "Panel/SettingMusicButton");
  EXPECT_FLOAT_EQ(DataSettings::musicVolume().value(), 0);
  EXPECT_TRUE(popup.Find("Panel/SettingMusicButton/Off")->ActiveSelf());
  Click(popup, "Panel/SettingMusicButton");
  EXPECT_FLOAT_EQ(DataSettings::musicVolume().value(), 1);
  // The sound volume is not set in this test, so a single click giving 0 also shows that its
  // default counts as on.
  Click(popup, "Panel/SettingSoundButton");
  EXPECT_FLOAT_EQ(DataSettings::soundVolume().value(), 0);
  Click(popup, "Panel/SettingVibrationButton");
  EXPECT_TRUE(DataSettings::vibration().value());
  EXPECT_TRUE(popup.Find("Panel/SettingVibrationButton/On")->ActiveSelf());
}

TEST_F(DebugToolsTest, RatingAnswersReachTheStoreReviewOnlyWhenGood) {
  // The test keeps its own share of the service, so it can read the recorded calls after handing
  // it to AppStore.
  auto store = std::make_shared<engine::LocalStoreReview>();
  ostrel::AppStore::SetService(store);
  auto build = [&] {
    // Builds a bare view instead of loading the shipped one. The component's button paths start
    // with the view's own name, as in RatingView/Good, while Click searches from the view and
    // takes just "Good".
    return &engine::ContentLoader::Build(engine::Data::FromYaml(R"(
name: RatingView
rect: {anchorMin: [0, 0], anchorMax: [1, 1], sizeDelta: [0, 0]}
components:
  - {type: Game.Rating, _btnRateGood: RatingView/Good, _btnRateBad: RatingView/Bad, _btnClose: RatingView/Close}
children:
  - {name: Good, rect: {}, components: [{type: Engine.Image}, {type: Engine.Button}]}
  - {name: Bad, rect: {}, components: [{type: Engine.Image}, {type: Engine.Button}]}
  - {name: Close, rect: {}, components: [{type: Engine.Image}, {type: Engine.Button}]}
)",
                                                                "rating view"),
                                         Active(), stage);
  };
  engine::SceneObject* view = build();
  Frames(2);
  EXPECT_EQ(store->requests, 1);  // prepared when the view starts
  Click(*view, "Bad");
  Frames(3);
  EXPECT_TRUE(DataMaster::RatingDone().value());
  EXPECT_TRUE(store->launches.empty());

  // The bad answer has already set the flag. Unless it is cleared here, the check after the good
  // answer would pass even if that answer stored nothing.
  DataMaster::RatingDone().value(false);
  view = build();
  Frames(2);
  Click(*view, "Good");
  Frames(3);
  EXPECT_TRUE(DataMaster::RatingDone().value());
  EXPECT_EQ(store->launches.size(), 1u);
  EXPECT_TRUE(store->storePages.empty());
}

TEST_F(DebugToolsTest, TheRemoteSwitchKeepsThePromptAway) {
  quenlo::RemoteConfig off;
  off.ratingEnabled = false;
  quenlo::RemoteConfig::Install(off);
  EXPECT_FALSE(RatingHelper::CanShow());
  // Called without asking CanShow first, so Show itself has to respect the switch; the count of 0
  // proves that it did.
  RatingHelper::Show();
  EXPECT_EQ(DataMaster::RatingShowCount().value(), 0);
  // Puts the default configuration back, which shows that the prompt is allowed without the switch
  // and keeps the static setting from leaking into later tests.
  quenlo::RemoteConfig::Install(quenlo::RemoteConfig{});
  EXPECT_TRUE(RatingHelper::CanShow());
}

TEST_F(DebugToolsTest, GetMoreGrantsTheRemoteAmountEvenWhenItsPopupIsGoneByThen) {
  quenlo::RemoteConfig remote;
  // The short form is what the label shows, as "+20K", and it also has to be parsed into the 20000
  // paid below.
  remote.gameRemoteConfig.moreCoinReward = "20K";
  quenlo::RemoteConfig::Install(remote);
  auto ads = std::make_shared<test::FakeAdsMediation>();
  AdsHelper::SetMediation(ads);
  auto open = [&] {
    ostrel::Popup* popup = ostrel::PopupManager::Create("templates/ui/popups/get_more_coin.yaml");
    EXPECT_NE(popup, nullptr);
    Frames(40);
    return &popup->Owner();
  };
  engine::SceneObject* popup = open();
  EXPECT_EQ(popup->Find("Panel/Amount")->GetComponent<engine::Text>()->GetText(), "+20K");
  Click(*popup, "Panel/Watch");
  // The fake keeps the answer instead of giving it, which lets the popup be destroyed between the
  // click and the reward.
  ASSERT_TRUE(ads->pending);
  runtime->Destroy(*popup);  // its scene went away while the advertisement ran
  Frames(1);
  ads->pending(true);
  EXPECT_DOUBLE_EQ(DataCurrency::Get(CurrencyType::Coin).value(), 20000);

  // The end of any coin burst closes an open offer, watched or not; a gem burst does not.
  popup = open();
  // A Ref turns false once its object is destroyed, which the raw pointer could not tell.
  engine::Ref<engine::SceneObject> alive(popup);
  ostrel::StaticBus<Event_Currency_SpreadEnd>::Post(Event_Currency_SpreadEnd(CurrencyType::Gem));
  // As long a wait as the one after the coin event, so the popup's survival here is not just a
  // closing that has yet to finish.
  Frames(40);
  EXPECT_TRUE(alive);
  ostrel::StaticBus<Event_Currency_SpreadEnd>::Post(Event_Currency_SpreadEnd(CurrencyType::Coin));
  Frames(40);
  EXPECT_FALSE(alive);
}

class DebugPopupUnsetTest : public test::ContentFolderTest {};

TEST_F(DebugPopupUnsetTest, WithoutATemplateHidingThePanelOpensNothing) {
  CopyShippedContent();
  // Overwrites the factory's settings with its type alone, leaving no debug popup template. This
  // has to come after the copy, which would replace it, and before Restart, so that the new
  // runtime reads it.
  Write("config/ScriptableObjectSingletons/Game.FactoryPrefab.yaml", "type: Game.FactoryPrefab\n");
  Restart();
  runtime->AddModule(std::make_unique<engine::UiSystem>()).SetScreenSize({1280, 720});
  test::BuildPopupStage(Active());
  auto& console = runtime->AddModule(std::make_unique<engine::DebugConsole>(""));
  GameMasterInit::InitDebugConsole();
  console.SetPanelVisible(false);
  Frames(1);
  EXPECT_EQ(ostrel::PopupManager::Count(), 0);
}

}  // namespace
}  // namespace game
