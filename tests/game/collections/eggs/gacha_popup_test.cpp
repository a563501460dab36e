#include "game/collections/eggs/gacha_popup.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/presentation/popup/popup.h"
#include "framework/presentation/popup/popup_manager.h"
#include "game/collections/eggs/stand_gacha_eggs.h"
#include "game/foundation/gacha_records.h"
#include "tests/game/collections/eggs/hatch_fixture.h"
#include "tests/game/foundation/fake_ads.h"

namespace game::test {

/// The hatch stage with the real egg machine popup, opened as a stand opens it, and advertisements on hand.
class GachaPopupTest : public HatchTest {
 protected:
  void SetUp() override {
    HatchTest::SetUp();
    ads = std::make_shared<FakeAdsMediation>();
    ads->interstitialDue = true;
    AdsHelper::SetMediation(ads);
    ostrel::StaticBus<Event_Gacha_Exit>::Subscribe([this](const Event_Gacha_Exit*) { ++exits; });
  }
  Gacha_Popup& Open(Egg_Gacha_Machine_Config* config) {
    Gacha_Popup* popup = FactoryPet::CreateGacha(config);
    EXPECT_NE(popup, nullptr);
    Seconds(0.5);  // opened: interactable
    return *popup;
  }
  static void Tap(Gacha_Popup& popup, const char* path) {
    popup.Owner().Find(path)->GetComponent<engine::Button>()->onClick.Invoke();
  }
  static bool Shown(Gacha_Popup& popup, const std::string& path) { return popup.Owner().Find(path)->ActiveSelf(); }
  std::shared_ptr<FakeAdsMediation> ads;
  int exits = 0;
};

// A popup has more rows than a machine has odds: the spare ones are hidden and unbound, and a finished hatch
// must not reach them. A best pet the catalogue no longer has shows the mystery mark.
TEST_F(GachaPopupTest, SpareRowsStayHiddenAndABestPetUnknownToTheCatalogueIsAMystery) {
  Egg_Gacha_Machine_Config three;
  three.EggType = EggType::Type1;
  three.CostPerRoll = "10";
  three.Rarities = {{RarityType::Common, 70}, {RarityType::Epic, 25}, {RarityType::Legendary, 5}};
  DataPet::BestSummoned(1, EggType::Type1, RarityType::Common).value("pet_w1_puddle_pup");
  DataPet::BestSummoned(1, EggType::Type1, RarityType::Epic).value("pet_gone_from_the_catalogue");
  Gacha_Popup& popup = Open(&three);
  EXPECT_TRUE(Shown(popup, "Panel/Rows/Row3"));
  EXPECT_FALSE(Shown(popup, "Panel/Rows/Row4"));
  EXPECT_FALSE(Shown(popup, "Panel/Rows/Row5"));
  EXPECT_EQ(popup.Owner().Find("Panel/Rows/Row2/Chance")->GetComponent<engine::Text>()->PlainText(), "25%");
  EXPECT_EQ(popup.Owner().Find("Panel/Price/Amount")->GetComponent<engine::Text>()->PlainText(), "10");

  ostrel::StaticBus<Event_Gacha_Complete>::Post(nullptr);
  EXPECT_TRUE(Shown(popup, "Panel/Rows/Row1/Found"));
  EXPECT_EQ(popup.Owner().Find("Panel/Rows/Row1/Found/Name")->GetComponent<engine::Text>()->PlainText(), "Puddle Pup");
  EXPECT_TRUE(Shown(popup, "Panel/Rows/Row2/Mystery"));
  EXPECT_FALSE(Shown(popup, "Panel/Rows/Row2/Found"));
}

TEST_F(GachaPopupTest, TheContentHidesForAHatchAndComesBackWhenItEnds) {
  Coins(1000);
  Gacha_Static::IsFastMode(true);
  Gacha_Popup& popup = Open(machine);
  Tap(popup, "Panel/Hatch");
  EXPECT_FALSE(Shown(popup, "Panel"));
  ASSERT_TRUE(RunUntil([&] { return Info().IsClaimable(); }, 2));
  Info().ButtonClose_OnClick();
  Seconds(0.5);
  EXPECT_TRUE(Shown(popup, "Panel"));
  EXPECT_TRUE(Shown(popup, "Panel/Rows/Row1/Found"));  // the common just hatched is this machine's best
}

TEST_F(GachaPopupTest, ClosingThePopupMidHatchCleansUpAndAsksForABreak) {
  Coins(1000);
  Gacha_Popup& popup = Open(machine);
  Tap(popup, "Panel/Hatch");
  Seconds(1);
  popup.Popup()->Close();
  Seconds(1);
  EXPECT_EQ(exits, 1);
  EXPECT_TRUE(StageEmpty());
  EXPECT_TRUE(WorldShown());
  EXPECT_TRUE(CanMove());
  EXPECT_EQ(ads->interstitials, std::vector<std::string>{"UI_Popup_HatchEggs_Close"});
}

// Unloading the scene or quitting also ends a popup, without a close: nothing may run for it then.
TEST_F(GachaPopupTest, APopupGoingWithItsSceneRaisesNoExitAndNoBreak) {
  Gacha_Popup& popup = Open(machine);
  engine::Engine().Destroy(popup.Owner());
  Frames(2);
  EXPECT_EQ(exits, 0);
  EXPECT_TRUE(ads->interstitials.empty());
}

// A close asked for while the popup is still opening would be dropped: leaving the stand that soon closes it
// as soon as it has opened.
TEST_F(GachaPopupTest, LeavingTheStandWhileThePopupOpensClosesItOnceOpen) {
  engine::Ref<Gacha_Popup> popup(FactoryPet::CreateGacha(machine));
  GameStatic::Get().GachaPopup = popup;
  Frames(2);
  GameStatic::CloseGacha();
  Seconds(1.5);
  EXPECT_FALSE(popup);
  EXPECT_EQ(exits, 1);
}

TEST_F(GachaPopupTest, OneEggPopupAtATimeEitherStandClosesItAndClimbersOpenNothing) {
  auto stand = [&](const std::string& name, const std::string& config) -> Stand_Gacha_Eggs& {
    return *Build("name: " + name +
                  "\ntemplate: templates/eggs/egg_stand.yaml\ncomponents: [{type: Game.Stand_Gacha_Eggs, _config: " +
                  config + "}]\n")
                .GetComponent<Stand_Gacha_Eggs>();
  };
  Stand_Gacha_Eggs& first = stand("First", "config/eggs/meadow_egg_2");
  Stand_Gacha_Eggs& second = stand("Second", "config/eggs/meadow_egg_1");
  engine::SceneObject& npc = engine::ContentLoader::Instantiate("templates/characters/player.yaml");
  npc.GetComponent<VanterCharacter>()->_type = Vanter_Character_Type::Npc;
  VanterCharacter& me = *player->GetComponent<VanterCharacter>();
  Frames(2);
  EXPECT_EQ(first.Owner().Find("Pad/Price/Canvas/Amount")->GetComponent<engine::Text>()->PlainText(), "25K");

  second.OnTriggerEnterFunc(*npc.GetComponent<VanterCharacter>());
  EXPECT_EQ(ostrel::PopupManager::Count(), 0);
  first.OnTriggerEnterFunc(me);
  Seconds(0.5);
  second.OnTriggerEnterFunc(me);
  Seconds(0.5);
  EXPECT_EQ(ostrel::PopupManager::Count(), 1);
  EXPECT_EQ(Gacha_Static::MachineConfig()->EggType, EggType::Type2);  // still the first machine's popup
  second.OnTriggerExitFunc(me);
  Seconds(1);
  EXPECT_EQ(ostrel::PopupManager::Count(), 0);
  EXPECT_EQ(exits, 1);
}

TEST_F(GachaPopupTest, AutoWithoutCoinsAsksForNoAdvertisement) {
  Coins(999);
  Gacha_Popup& popup = Open(machine);
  Tap(popup, "Panel/Auto");
  EXPECT_TRUE(ads->rewardedPlacements.empty());
  EXPECT_EQ(Gacha_Static::Mode().value(), Gacha_Mode::Stop);
}

// The advertisement for an automatic run can answer after the popup has closed: no run starts then.
TEST_F(GachaPopupTest, AnAdvertisementAnsweredAfterThePopupClosedStartsNoRun) {
  Coins(5000);
  Gacha_Popup& popup = Open(machine);
  Tap(popup, "Panel/Auto");
  ASSERT_EQ(ads->rewardedPlacements, std::vector<std::string>{"UI_Popup_HatchEggs_ButtonAutoHatch"});
  popup.Popup()->Close();
  Seconds(1);
  ads->pending(true);
  Seconds(1);
  EXPECT_DOUBLE_EQ(Coins(), 5000);
  EXPECT_EQ(DataInventory::PetSlotCount(), 0);
  EXPECT_TRUE(WorldShown());
}

TEST_F(GachaPopupTest, TheFastSwitchFlipsTheSavedFlagAndItsFrame) {
  Gacha_Popup& popup = Open(machine);
  engine::Image* frame = popup.Owner().Find("Panel/Fast")->GetComponent<engine::Image>();
  Tap(popup, "Panel/Fast");
  EXPECT_TRUE(DataGacha::IsFastMode().value());
  EXPECT_EQ(frame->SpritePath(), "sprites/eggs/fast_on.svg");
  Tap(popup, "Panel/Fast");
  EXPECT_FALSE(DataGacha::IsFastMode().value());
  EXPECT_EQ(frame->SpritePath(), "sprites/eggs/fast_off.svg");
}

}  // namespace game::test
