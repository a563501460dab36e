// The daily features through their real popups: the wheel stops on the segment it pays, a spin cannot be lost
// by closing or destroying the popup under it, and a calendar left open over a week's end pays the new week.
// The shipped content with the catalogue under test written over it, on a clock the test moves.

#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/content/content_loader.h"
#include "engine/content/data.h"
#include "engine/core/clock.h"
#include "engine/input/input.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "framework/core/static_bus.h"
#include "framework/presentation/popup/popup.h"
#include "framework/presentation/popup/popup_manager.h"
#include "game/collections/eggs/gacha_static.h"
#include "game/collections/rewards/daily_gift.h"
#include "game/collections/rewards/daily_reward.h"
#include "game/collections/rewards/lucky_wheel.h"
#include "game/foundation/currency.h"
#include "game/foundation/data_records.h"
#include "game/foundation/events.h"
#include "game/foundation/pet_records.h"
#include "game/foundation/reward_records.h"
#include "tests/game/collections/popup_stage.h"
#include "tests/game/foundation/content_folder_test.h"

namespace game {
namespace {

// Tests write their catalogue files first and call Start afterwards, because Start restarts the
// runtime on the folder as it then stands. Popups are opened after that and worked through their
// real buttons.
class DailyRewardsTest : public test::ContentFolderTest {
 protected:
  void SetUp() override {
    ContentFolderTest::SetUp();
    // The shipped files go in first, so that what a test writes later replaces them and not the
    // other way round.
    CopyShippedContent();
    int64_t start = 0;
    engine::Clock::ParseIso("2027-03-01T12:00:00Z", start);
    manual = std::make_shared<engine::ManualClock>(start);
    // The runtime's clock and `manual` are the same object, so advancing one moves the time the
    // game sees.
    clock = manual;
  }
  /// A wheel of six gem segments worth 1 to 6, all the weight on `winner`.
  void WriteWheel(int winner) {
    std::string list;
    for (int i = 0; i < 6; ++i) {
      Write("config/test/seg" + std::to_string(i) + ".yaml",
            "type: Game.LuckyWheel_Config\n_type: Gem\n_value: \"" + std::to_string(i + 1) +
                "\"\n_probablity: " + (i == winner ? "10" : "0") + "\n");
      // The list refers to the files without their .yaml ending, as asset paths are written in the
      // content.
      list += (i ? ", " : "") + std::string("config/test/seg") + std::to_string(i);
    }
    Write("config/ScriptableObjectSingletons/Game.FactoryLuckyWheel.yaml",
          "type: Game.FactoryLuckyWheel\n_configs: [{Map: 1, Configs: [" + list + "]}]\n");
  }
  void Start() {
    // Restart comes before the modules, which belong to the runtime it leaves behind.
    Restart();
    runtime->AddModule(std::make_unique<engine::Input>());
    engine::AudioSettings audio;
    audio.output = engine::AudioSettings::Output::Silent;
    runtime->AddModule(std::make_unique<engine::AudioSystem>(audio));
    runtime->AddModule(std::make_unique<engine::TweenSystem>());
    runtime->AddModule(std::make_unique<engine::UiSystem>()).SetScreenSize({1280, 720});
    test::BuildPopupStage(Active());
  }
  // T must sit on the popup's own root object, not on a child. The reference is good until that
  // object is destroyed.
  template <class T>
  T& Open(const std::string& path) {
    ostrel::Popup* popup = ostrel::PopupManager::Create(path);
    EXPECT_NE(popup, nullptr) << path;
    Frames(40);  // past the opening
    return *popup->Owner().GetComponent<T>();
  }
  static engine::Button& ButtonAt(engine::SceneObject& root, const std::string& path) {
    return *root.Find(path)->GetComponent<engine::Button>();
  }
  static float WheelAngle(engine::SceneObject& root) {
    // fmod keeps the sign of its input, so a negative angle is lifted by a full turn: -60 becomes
    // 300.
    float z = std::fmod(root.Find("Panel/Wheel/Disc")->GetTransform().LocalEulerAngles().z, 360.0f);
    return z < 0 ? z + 360 : z;
  }
  static double Gems() { return DataCurrency::Get(CurrencyType::Gem).value(); }
  /// A one-slot inventory, already holding a pet.
  void WriteFullInventory() {
    Write("config/ScriptableObjectSingletons/Game.FactoryInventory.yaml",
          "type: Game.FactoryInventory\n_maxPetSlotStack: 1\n");
  }
  // Call it after Start, since it takes its pet from the loaded catalogue. With the single slot of
  // WriteFullInventory, this one pet fills the inventory.
  static void FillInventory() { ASSERT_TRUE(DataInventory::TryAddNewPet(FactoryPet::Configs().front().Get())); }
  /// Every text on screen, joined: where the toasts land.
  std::string Texts() {
    std::string all;
    // The separator keeps a search from matching across the end of one text and the start of the
    // next.
    for (engine::Text* t : runtime->FindObjectsOfType<engine::Text>()) all += t->GetText() + "|";
    return all;
  }

  std::shared_ptr<engine::ManualClock> manual;
};

TEST_F(DailyRewardsTest, TheWheelStopsOnTheSegmentItPaysForEverySegment) {
  for (int winner = 0; winner < 6; ++winner) {
    WriteWheel(winner);
    Start();
    DataLuckyWheel::SpinCount().value(1);
    LuckyWheel& wheel = Open<LuckyWheel>("templates/ui/popups/lucky_wheel.yaml");
    // Each round is judged by the difference, so gems from earlier winners do not matter.
    const double before = Gems();
    ButtonAt(wheel.Owner(), "Panel/Actions/Spin").Click();
    Frames(6 * 60);
    EXPECT_FALSE(wheel.IsSpinning());
    // Adding 60 degrees a segment cancels the expected rest angle. Winner 2 rests at -120, read as
    // 240, and 240 + 120 wraps to 0.
    const float off = std::fmod(WheelAngle(wheel.Owner()) + 60.0f * static_cast<float>(winner), 360.0f);
    // A tiny undershoot wraps to just below 360, so the distance is taken both ways round: 359.8
    // counts as 0.2.
    EXPECT_NEAR(std::min(off, 360 - off), 0, 0.5) << "segment " << winner;  // segment i rests at -60 i
    EXPECT_DOUBLE_EQ(Gems() - before, winner + 1) << "segment " << winner;
    EXPECT_EQ(DataLuckyWheel::SpinCount().value(), 0);
  }
}

TEST_F(DailyRewardsTest, APaidSpinSurvivesTheBackKeyAndADestroyedPopupStillPays) {
  WriteWheel(3);
  Start();
  DataLuckyWheel::SpinCount().value(1);
  LuckyWheel& wheel = Open<LuckyWheel>("templates/ui/popups/lucky_wheel.yaml");
  ButtonAt(wheel.Owner(), "Panel/Actions/Spin").Click();
  Frames(30);
  wheel.Owner().GetComponent<ostrel::Popup>()->Close();  // the back key's and the background's close
  Frames(30);
  // The close request is turned down while the wheel spins, so the popup is still there half a
  // second later.
  ASSERT_TRUE(wheel.Owner().ActiveInHierarchy());
  EXPECT_TRUE(wheel.IsSpinning());
  runtime->Destroy(wheel.Owner());
  Frames(2);
  // Segment 3 is worth 4 gems. The spin was cut short by the destruction, and the prize is paid
  // all the same.
  EXPECT_DOUBLE_EQ(Gems(), 4);
}

TEST_F(DailyRewardsTest, ACalendarOpenOverTheWeeksEndPaysTheNewWeek) {
  std::string list;
  // Two weeks of seven days, where the value counts on from 100 while Day starts again at 1. The
  // first week's day 1 is worth 100, its day 7 is worth 106, and the second week's day 1 is worth
  // 107, so the gems tell the weeks apart.
  for (int i = 0; i < 14; ++i) {
    Write("config/test/day" + std::to_string(i) + ".yaml",
          "type: Game.DailyReward_Config\nDay: " + std::to_string(i % 7 + 1) + "\nType: Gem\nValue: \"" +
              std::to_string(100 + i) + "\"\n");
    list += (i ? ", " : "") + std::string("config/test/day") + std::to_string(i);
  }
  Write("config/ScriptableObjectSingletons/Game.FactoryDailyReward.yaml",
        "type: Game.FactoryDailyReward\n_configs: [" + list + "]\n");
  Start();
  DataDailyReward::DailyRewardIndex().value(6);  // six days claimed, the seventh due today
  DailyReward_Popup& calendar = Open<DailyReward_Popup>("templates/ui/popups/daily_reward.yaml");
  ButtonAt(calendar.Owner(), "Panel/Day7").Click();
  EXPECT_DOUBLE_EQ(Gems(), 106);
  // The clock starts at noon, so 86400 seconds cross exactly one midnight.
  manual->Advance(86400);  // the popup stays open over midnight
  // Gives the open popup a frame to notice the new day before its button is pressed.
  Frames(1);
  ButtonAt(calendar.Owner(), "Panel/Day1").Click();
  EXPECT_DOUBLE_EQ(Gems(), 106 + 107);  // the second week's first day, not the first week's again
  // The index counts claims and does not wrap after a week: 6 plus the two claims made here.
  EXPECT_EQ(DataDailyReward::DailyRewardIndex().value(), 8);
}

TEST_F(DailyRewardsTest, AFullInventoryTurnsEveryPetRewardAwayAndKeepsItClaimable) {
  WriteFullInventory();
  // The wheel: a pet win gives the spin back, names the reason and reveals nothing.
  Write("config/test/petseg.yaml",
        "type: Game.LuckyWheel_Config\n_type: Pet\nPet: config/pets/bun_bun\n_probablity: 10\n");
  Write("config/ScriptableObjectSingletons/Game.FactoryLuckyWheel.yaml",
        "type: Game.FactoryLuckyWheel\n_configs: [{Map: 1, Configs: [config/test/petseg]}]\n");
  // The calendar: today is a pet day.
  Write("config/test/petday.yaml", "type: Game.DailyReward_Config\nDay: 1\nType: Pet\nPet: config/pets/bun_bun\n");
  std::string week;
  // The same pet day fills all seven places, so whichever day is due offers a pet.
  for (int i = 0; i < 7; ++i) week += (i ? ", " : "") + std::string("config/test/petday");
  Write("config/ScriptableObjectSingletons/Game.FactoryDailyReward.yaml",
        "type: Game.FactoryDailyReward\n_configs: [" + week + "]\n");
  // The gifts: the first is a pet, due at once.
  Write("config/test/petgift.yaml",
        "type: Game.DailyGift_Config\nID: 1\nRequireMinutes: 0\nType: Pet\nPet: config/pets/bun_bun\n");
  Write("config/ScriptableObjectSingletons/Game.FactoryDailyGift.yaml",
        "type: Game.FactoryDailyGift\n_tiers: [{WorldID: 1, Gifts: [config/test/petgift]}]\n");
  Start();
  FillInventory();
  // Counted after the inventory is filled and compared at the very end, so a pet slipped in by the
  // wheel, the calendar or the gifts would show.
  const size_t owned = DataPet::GetAll().size();

  DataLuckyWheel::SpinCount().value(1);
  LuckyWheel& wheel = Open<LuckyWheel>("templates/ui/popups/lucky_wheel.yaml");
  ButtonAt(wheel.Owner(), "Panel/Actions/Spin").Click();
  Frames(6 * 60);
  // The spin was spent at the click and handed back once the pet could not be given.
  EXPECT_EQ(DataLuckyWheel::SpinCount().value(), 1);
  EXPECT_TRUE(wheel.Owner().ActiveInHierarchy());  // still open: nothing to reveal
  EXPECT_NE(Texts().find("Not enough slots to hatch a new pet!"), std::string::npos);
  runtime->Destroy(wheel.Owner());
  Frames(30);

  DailyReward_Popup& calendar = Open<DailyReward_Popup>("templates/ui/popups/daily_reward.yaml");
  ButtonAt(calendar.Owner(), "Panel/Day1").Click();
  // A refused claim must not move the calendar on, or the day's reward would be lost.
  EXPECT_EQ(DataDailyReward::DailyRewardIndex().value(), 0);
  EXPECT_TRUE(DataDailyReward::IsReadyToClaim());
  runtime->Destroy(calendar.Owner());
  Frames(30);

  DailyGift_Static::Load();
  // The gift state is cleared and then worked out afresh, in that order, so that the gift needing
  // 0 minutes is due before the popup opens.
  DataDailyGift::Reset();
  DataDailyGift::UpdateClaimStatus();
  DailyGift_Popup& gifts = Open<DailyGift_Popup>("templates/ui/popups/daily_gift.yaml");
  ButtonAt(gifts.Owner(), "Panel/Gift1").Click();
  // The click leaves the gift claimable, so the player can come back for it after making room.
  EXPECT_TRUE(DailyGift_Static::Gifts().front()->IsClaimable());
  EXPECT_EQ(DataPet::GetAll().size(), owned);
}

TEST_F(DailyRewardsTest, TheWheelsEntryWaitsForFifteenFirstEggsOrOneSecondEgg) {
  Write("config/test/machine1.yaml", "type: Game.Egg_Gacha_Machine_Config\nMap: 1\nEggType: Type1\n");
  Write("config/test/machine2.yaml", "type: Game.Egg_Gacha_Machine_Config\nMap: 1\nEggType: Type2\n");
  Start();
  engine::SceneObject& entry = Active().CreateObject("Entry");
  engine::ContentLoader::Build(
      engine::Data::FromYaml("name: Checker\ncomponents: [{type: Game.LuckyWheel_Checker, _root: Entry}]\n", "test"),
      Active(), nullptr);
  Frames(2);
  EXPECT_FALSE(entry.ActiveSelf());
  // The hatch events below are posted with null and carry no egg type; the machine set here
  // decides which count they raise.
  Gacha_Static::MachineConfig(engine::Resources::Load<Egg_Gacha_Machine_Config>("config/test/machine1").Get());
  for (int i = 0; i < 14; ++i) ostrel::StaticBus<Event_Gacha_Hatched>::Post(nullptr);
  // Fourteen eggs of the first type are one short; the next post is the fifteenth.
  EXPECT_FALSE(entry.ActiveSelf());
  ostrel::StaticBus<Event_Gacha_Hatched>::Post(nullptr);
  EXPECT_TRUE(entry.ActiveSelf());
  EXPECT_EQ(DataPet::HatchedEggCount(1, EggType::Type1).value(), 15);

  // Clears the first type's count and hides the entry by hand, so that the single second-type egg
  // is what brings it back.
  DataPet::HatchedEggCount(1, EggType::Type1).value(0);
  entry.SetActive(false);
  Gacha_Static::MachineConfig(engine::Resources::Load<Egg_Gacha_Machine_Config>("config/test/machine2").Get());
  ostrel::StaticBus<Event_Gacha_Hatched>::Post(nullptr);
  EXPECT_TRUE(entry.ActiveSelf());
}

}  // namespace
}  // namespace game
