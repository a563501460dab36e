// The daily features' records on a clock the test moves: calendar weeks and UTC midnight, the gift cycle's
// status, one free spin a day, and the tiers clamped to the worlds.

#include "game/foundation/reward_records.h"
#include "engine/core/clock.h"
#include "game/foundation/currency.h"
#include "game/foundation/data_records.h"
#include "tests/game/foundation/content_folder_test.h"

namespace game {
namespace {

// Runs the daily calendar, the lucky wheel and the timed gifts on a manual clock and a small
// catalogue that SetUp writes to disk. Restart loads that catalogue, so a test that rewrites a
// config must call it again before reading the result. The clock starts one minute before midnight
// UTC, which lets Advance(60) cross into a new date. Gifts depend on the online seconds set by the
// test instead, and their status is refreshed with UpdateClaimStatus after each change.
class RewardRecordsTest : public test::ContentFolderTest {
 protected:
  void SetUp() override {
    ContentFolderTest::SetUp();
    int64_t start = 0;
    engine::Clock::ParseIso("2027-01-01T23:59:00Z", start);
    // The same clock is held twice: the fixture uses it as its clock, and manual keeps the
    // concrete type so that tests can call Advance.
    manual = std::make_shared<engine::ManualClock>(start);
    clock = manual;
    std::string week;
    // Two weeks of entries. Day repeats from 1 to 7 while Value is the position in the sequence,
    // so d9 has Day 3 and Value "9", and a list of values shows exactly which entries were picked.
    for (int i = 0; i < 14; ++i) {
      Write("config/days/d" + std::to_string(i) + ".yaml",
            "type: Game.DailyReward_Config\nDay: " + std::to_string(i % 7 + 1) + "\nType: Gem\nValue: \"" +
                std::to_string(i) + "\"\n");
      week += (i ? ", " : "") + std::string("config/days/d") + std::to_string(i);
    }
    Write("config/ScriptableObjectSingletons/Game.FactoryDailyReward.yaml",
          "type: Game.FactoryDailyReward\n_configs: [" + week + "]\n");
    // The gifts come due after 2 min 30 s and 4 min 30 s, that is 150 and 270 seconds.
    for (int id = 1; id <= 2; ++id)
      Write("config/gifts/g" + std::to_string(id) + ".yaml", "type: Game.DailyGift_Config\nID: " + std::to_string(id) +
                                                                 "\nRequireMinutes: " + std::to_string(id * 2) +
                                                                 "\nRequireSeconds: 30\nType: Coin\nValue: \"1K\"\n");
    // The tiers differ in length, two gifts against one, so the size of a result tells which tier
    // was chosen.
    Write("config/ScriptableObjectSingletons/Game.FactoryDailyGift.yaml",
          "type: Game.FactoryDailyGift\n_tiers: [{WorldID: 1, Gifts: [config/gifts/g1, config/gifts/g2]},"
          " {WorldID: 2, Gifts: [config/gifts/g2]}]\n");
    Restart();
  }
  static std::vector<std::string> Week(int index) {
    std::vector<std::string> values;
    // An entry with no config shows up as "-" instead of being dereferenced.
    for (const auto& c : FactoryDailyReward::GetCurrentWeekConfigs(index)) values.push_back(c ? c->Value : "-");
    return values;
  }
  std::shared_ptr<engine::ManualClock> manual;
};

TEST_F(RewardRecordsTest, TheCalendarClaimsOncePerUtcDateAndMissedDaysCostNothing) {
  EXPECT_TRUE(DataDailyReward::IsReadyToClaim());  // a fresh save
  auto week = FactoryDailyReward::GetCurrentWeekConfigs(0);
  ASSERT_EQ(week.size(), 7u);
  EXPECT_TRUE(week[0]->IsToday());
  week[0]->Claim();  // 23:59
  EXPECT_FALSE(DataDailyReward::IsReadyToClaim());
  EXPECT_DOUBLE_EQ(DataCurrency::Get(CurrencyType::Gem).value(), 0);  // day 1 pays "0"
  // The claim moves the sequence on at once, but the next day stays closed until the UTC date
  // changes.
  EXPECT_TRUE(week[1]->IsToday());
  EXPECT_FALSE(week[1]->IsReadyToClaim());
  manual->Advance(60);  // 00:00 the next day
  EXPECT_TRUE(week[1]->IsReadyToClaim());
  manual->Advance(3 * 86400);  // three days away: the sequence just goes on
  week[1]->Claim();
  // The second entry pays its Value of "1". Had the absence skipped entries, the amount would be
  // higher.
  EXPECT_DOUBLE_EQ(DataCurrency::Get(CurrencyType::Gem).value(), 1);
  EXPECT_TRUE(week[0]->IsClaimed() && week[1]->IsClaimed());
  EXPECT_FALSE(week[2]->IsClaimed());
  // Two claims were made, so the argument is 3. The shift moves the last claim to an earlier date,
  // which opens the next day without touching the clock.
  DataDailyReward::AddFakeDay(DataDailyReward::DailyRewardIndex().value() + 1);
  EXPECT_TRUE(DataDailyReward::IsReadyToClaim());
  const int64_t before = DataDailyReward::LastClaimedTime();
  DataDailyReward::AddFakeDay(1 << 30);  // before the year 1: ignored
  EXPECT_EQ(DataDailyReward::LastClaimedTime(), before);
}

TEST_F(RewardRecordsTest, AWeekPastTheSequenceRepeatsTheFirstWeek) {
  // Index 9 lies in the second week, 9 / 7 = 1, which starts at entry 7. Index 14 is past the last
  // entry, 13, and starts over at entry 0.
  EXPECT_EQ(Week(9), (std::vector<std::string>{"7", "8", "9", "10", "11", "12", "13"}));
  EXPECT_EQ(Week(14), (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6"}));
  DataDailyReward::DailyRewardIndex().value(9);
  auto week = FactoryDailyReward::GetCurrentWeekConfigs(9);
  // The week starts at entry 7, so its third place is entry 9, the tenth day of the sequence,
  // although the config itself says Day 3.
  EXPECT_EQ(week[2]->GetActualDay(), 10);
  EXPECT_TRUE(week[2]->IsToday());

  // Shorter sequences: a partial second week is completed from the first; a list shorter than a week goes round.
  struct Case {
    int entries, index;
    // With 10 entries the second week has only 7, 8 and 9; its other four places take the entries
    // at the same weekday of the first week, 3 to 6, not 0 to 3. With 3 entries the place is taken
    // modulo 3.
    std::vector<std::string> week;
  } cases[] = {{10, 9, {"7", "8", "9", "3", "4", "5", "6"}}, {3, 0, {"0", "1", "2", "0", "1", "2", "0"}}};
  for (const Case& c : cases) {
    std::string list;
    for (int i = 0; i < c.entries; ++i) list += (i ? ", " : "") + std::string("config/days/d") + std::to_string(i);
    Write("config/ScriptableObjectSingletons/Game.FactoryDailyReward.yaml",
          "type: Game.FactoryDailyReward\n_configs: [" + list + "]\n");
    Restart();
    EXPECT_EQ(Week(c.index), c.week) << c.entries << " entries";
  }
}

TEST_F(RewardRecordsTest, OneFreeSpinPerUtcDate) {
  EXPECT_TRUE(DataLuckyWheel::IsReadyToGiveSpin());
  DataLuckyWheel::GiveDailySpin();
  // The second call on the same date must add nothing.
  DataLuckyWheel::GiveDailySpin();
  EXPECT_EQ(DataLuckyWheel::SpinCount().value(), 1);
  manual->Advance(60);
  DataLuckyWheel::GiveDailySpin();
  EXPECT_EQ(DataLuckyWheel::SpinCount().value(), 2);
  EXPECT_TRUE(DataLuckyWheel::UseSpin());
  EXPECT_TRUE(DataLuckyWheel::UseSpin());
  // With no spins left the call refuses, and the count stays at 0 instead of going negative.
  EXPECT_FALSE(DataLuckyWheel::UseSpin());
  EXPECT_EQ(DataLuckyWheel::SpinCount().value(), 0);
}

TEST_F(RewardRecordsTest, GiftsComeDueByTheirSecondsAndASkipReachesThemAll) {
  DataDailyGift::Reset();
  const auto& gifts = DailyGift_Static::Gifts();
  ASSERT_EQ(gifts.size(), 2u);
  EXPECT_TRUE(DataDailyGift::IsContainWaiting());
  // One second short of the first gift's 150, so the pair of checks pins the exact boundary.
  DataDailyGift::OnlineSecondsToday().value(149);
  DataDailyGift::UpdateClaimStatus();
  EXPECT_FALSE(DataDailyGift::IsContainClaim());
  DataDailyGift::OnlineSecondsToday().value(150);
  DataDailyGift::UpdateClaimStatus();
  EXPECT_TRUE(gifts[0]->IsClaimable());
  EXPECT_TRUE(DataDailyGift::IsContainClaim());
  gifts[0]->Claim();
  EXPECT_DOUBLE_EQ(DataCurrency::Get(CurrencyType::Coin).value(), 1000);
  // Only 150 online seconds have passed and the second gift needs 270, so it is the skip that
  // makes it claimable.
  DataDailyGift::SkipAll();
  DataDailyGift::UpdateClaimStatus();
  EXPECT_FALSE(DataDailyGift::IsContainWaiting());
  EXPECT_TRUE(gifts[1]->IsClaimable());
  gifts[1]->Claim();
  DataDailyGift::UpdateClaimStatus();
  EXPECT_TRUE(DataDailyGift::IsNeedReset());
}

TEST_F(RewardRecordsTest, TiersClampToTheWorldsTheyHave) {
  // World 0 lies below the first tier and gets that tier's two gifts; world 9 lies above the last
  // and gets its single gift.
  EXPECT_EQ(FactoryDailyGift::Get(0).size(), 2u);
  EXPECT_EQ(FactoryDailyGift::Get(1).size(), 2u);
  EXPECT_EQ(FactoryDailyGift::Get(2).size(), 1u);
  EXPECT_EQ(FactoryDailyGift::Get(9).size(), 1u);
}

}  // namespace
}  // namespace game
