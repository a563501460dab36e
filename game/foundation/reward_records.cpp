/*
 * Holds the saved progress of the gifts, the calendar and the wheel, and looks up the configured
 * rewards that go with it. Gifts run in cycles: Reset loads a tier and zeroes the time, and
 * UpdateClaimStatus turns time and claims into two flag lists that the IsContain queries read. The
 * calendar counts claimed days and cuts its list into weeks by that count. The wheel keeps a stock
 * of spins, and, like the gifts, picks its list by the best world reached.
 */
#include "game/foundation/reward_records.h"

#include <algorithm>

#include "engine/scene/runtime.h"
#include "framework/core/static_bus.h"
#include "framework/core/utils_number.h"
#include "game/foundation/data_records.h"
#include "game/foundation/events.h"

namespace game {

VANTER_RECORD(game::DailyGift_Data, "Game.DailyGift_Data");
VANTER_RECORD(game::DataDailyGift, "Game.DataDailyGift");
VANTER_RECORD(game::DailyGift_Tier, "Game.DailyGift_Tier");
VANTER_TYPE(game::FactoryDailyGift, "Game.FactoryDailyGift", engine::Asset);
VANTER_RECORD(game::DataDailyReward, "Game.DataDailyReward");
VANTER_TYPE(game::FactoryDailyReward, "Game.FactoryDailyReward", engine::Asset);
VANTER_RECORD(game::DataLuckyWheel, "Game.DataLuckyWheel");
VANTER_RECORD(game::LuckyWheel_World_Config, "Game.LuckyWheel_World_Config");
VANTER_TYPE(game::FactoryLuckyWheel, "Game.FactoryLuckyWheel", engine::Asset);

int64_t UtcDate::NowTicks() {
  return engine::Engine().GetClock().NowTicks();
}

namespace {
// The last claim or grant moved back by whole days, unless that leaves the dates a tick can hold.
void MoveBackDays(ostrel::CValue<int64_t>& ticks, int days) {
  int64_t span = 0;
  int64_t moved = 0;
  // The builtins return true when the 64-bit result overflows, and the stored time then stays as
  // it was. A negative day count moves it forward.
  if (__builtin_mul_overflow(static_cast<int64_t>(days), UtcDate::kTicksPerDay, &span) ||
      __builtin_sub_overflow(ticks.value(), span, &moved))
    return;
  if (moved < 0 || moved > UtcDate::kMaxTicks) return;
  ticks.value(moved);
}
}  // namespace

// ---- gifts ----

void DailyGift_Data::Describe(engine::Fields<DailyGift_Data>& f) {
  f.Add("_isClaimed", &DailyGift_Data::_isClaimed);
}

void DataDailyGift::Describe(engine::Fields<DataDailyGift>& f) {
  f.Add("_onlineSecondsToday", &DataDailyGift::_onlineSecondsToday)
      .Add("_data", &DataDailyGift::_data)
      .Add("_claimable", &DataDailyGift::_claimable)
      .Add("_waiting", &DataDailyGift::_waiting);
}

DailyGift_Data& DataDailyGift::Get(int ID) {
  // Returns the saved record itself, so Claim's write through it lasts. Do not hold the reference
  // across Reset, which clears the records.
  return instance()._data[ID];
}

// Reads the flags as UpdateClaimStatus last left them and works nothing out, so call that first
// after time has passed or a gift was claimed.
bool DataDailyGift::IsContainClaim() {
  const auto& list = instance()._claimable;
  return std::find(list.begin(), list.end(), true) != list.end();
}

bool DataDailyGift::IsContainWaiting() {
  const auto& list = instance()._waiting;
  return std::find(list.begin(), list.end(), true) != list.end();
}

void DataDailyGift::SkipAll() {
  // Adds one day in seconds, which makes any gift that needs 86400 seconds or less due. The flag
  // lists are not recomputed here.
  OnlineSecondsToday().value(OnlineSecondsToday().value() + 86400);
}

void DataDailyGift::EnsureListSize(std::vector<bool>& list, size_t count, bool defaultValue) {
  // resize touches just the length: {true} grown to 3 with a default of false becomes {true,
  // false, false}, and a shorter count drops the tail.
  list.resize(count, defaultValue);
}

void DataDailyGift::Reset() {
  DataDailyGift& self = instance();
  self._onlineSecondsToday.value(0);
  self._data.clear();
  // The tier must be loaded before its size is read, as the new cycle may have more or fewer gifts
  // than the last.
  DailyGift_Static::Load();
  const size_t n = DailyGift_Static::Gifts().size();
  EnsureListSize(self._claimable, n, false);
  EnsureListSize(self._waiting, n, true);
  // Posted last, so listeners already find the new gifts, the cleared claims and zero seconds.
  ostrel::StaticBus<Event_DailyGift_Reset>::Post(nullptr);
}

void DataDailyGift::UpdateClaimStatus() {
  DataDailyGift& self = instance();
  const auto& gifts = DailyGift_Static::Gifts();
  // Both lists are fitted to the current tier first, because the loop writes them by gift index.
  EnsureListSize(self._claimable, gifts.size(), false);
  EnsureListSize(self._waiting, gifts.size(), true);
  const int seconds = self._onlineSecondsToday.value();
  for (size_t i = 0; i < gifts.size(); ++i) {
    const DailyGift_Config* gift = gifts[i].Get();
    if (!gift) {  // a hole in a tier neither waits nor pays, so the cycle can still end
      self._claimable[i] = false;
      self._waiting[i] = false;
      continue;
    }
    // Position i reads the claim record of ID i + 1: each tier numbers its gifts 1 to n in list order.
    const bool claimed = Get(static_cast<int>(i) + 1)._isClaimed;
    // Unclaimed gifts are either claimable or waiting, and a claimed one is neither. For a gift of
    // 300 seconds, 299 played means waiting and 300 means claimable.
    const bool due = seconds >= gift->TotalSeconds();
    self._claimable[i] = !claimed && due;
    self._waiting[i] = !claimed && !due;
  }
}

void DailyGift_Tier::Describe(engine::Fields<DailyGift_Tier>& f) {
  f.Add("WorldID", &DailyGift_Tier::WorldID).Add("Gifts", &DailyGift_Tier::Gifts);
}

void FactoryDailyGift::Describe(engine::Fields<FactoryDailyGift>& f) {
  f.Add("_tiers", &FactoryDailyGift::_tiers);
}

std::vector<engine::Ref<DailyGift_Config>> FactoryDailyGift::Get(int worldID) {
  FactoryDailyGift* f = Instance();
  // With no tiers `last` would be -1 and clamp would get a lower bound above its upper one, which
  // is undefined.
  if (f->_tiers.empty()) return {};
  const int last = static_cast<int>(f->_tiers.size()) - 1;
  // The tier is taken by position, not by its WorldID, so the list has to be in world order. With
  // three tiers, world 1 gives the first, world 5 the third, and world 0 the first.
  return f->_tiers[static_cast<size_t>(std::clamp(worldID - 1, 0, last))].Gifts;
}

// ---- calendar ----

void DataDailyReward::Describe(engine::Fields<DataDailyReward>& f) {
  f.Add("_claimedDict", &DataDailyReward::_claimedDict)
      .Add("_dailyRewardTime", &DataDailyReward::_dailyRewardTime)
      .Add("_dailyRewardIndex", &DataDailyReward::_dailyRewardIndex);
}

bool DataDailyReward::IsClaimed(int day) {
  return instance()._claimedDict[day];
}

void DataDailyReward::ClaimToday() {
  // Read once, before the index changes, so the day marked and the new index agree: index 4 marks
  // day 5 and becomes 5. The date is not tested here; callers ask IsReadyToClaim first.
  const int v = DailyRewardIndex().value();
  SetClaimed(v + 1);
  DailyRewardIndex().value(v + 1);
  MarkTodayClaimed();
}

void DataDailyReward::AddFakeDay(int days) {
  // Ages the last claim instead of moving the clock; the index and the claimed days stay as they
  // are.
  MoveBackDays(instance()._dailyRewardTime, days);
}

void FactoryDailyReward::Describe(engine::Fields<FactoryDailyReward>& f) {
  f.Add("_configs", &FactoryDailyReward::_configs);
}

const std::vector<engine::Ref<DailyReward_Config>>& FactoryDailyReward::Configs() {
  return Instance()->_configs;
}

std::vector<engine::Ref<DailyReward_Config>> FactoryDailyReward::GetCurrentWeekConfigs(int currentIndex) {
  const auto& all = Configs();
  std::vector<engine::Ref<DailyReward_Config>> week;
  // Also guards the remainder below, which would divide by zero on an empty list.
  if (all.empty()) return week;
  // Integer division drops the days into the week: with a loop of 7, index 9 gives 9 / 7 * 7 = 7.
  // A list of 10 then yields entries 7, 8, 9 and, past its end, 3 to 6; a list of 7 repeats itself
  // each week.
  const size_t start = static_cast<size_t>(std::max(0, currentIndex) / DailyRewardLoop * DailyRewardLoop);
  for (size_t i = 0; i < static_cast<size_t>(DailyRewardLoop); ++i) {
    // A list shorter than a week fills it by going round again.
    const size_t at = start + i < all.size() ? start + i : i % all.size();
    week.push_back(all[at]);
  }
  return week;
}

// ---- wheel ----

void DataLuckyWheel::Describe(engine::Fields<DataLuckyWheel>& f) {
  f.Add("_spinCount", &DataLuckyWheel::_spinCount).Add("_lastGiveTime", &DataLuckyWheel::_lastGiveTime);
}

void DataLuckyWheel::GiveDailySpin() {
  if (!IsReadyToGiveSpin()) return;
  // Adds to the stock, so unused spins are kept: 2 left become 3. One call grants one spin,
  // however many days have passed since the last.
  SpinCount().value(SpinCount().value() + 1);
  LastGiveTime(UtcDate::Today());
}

// Takes the spin at once and reports whether there was one, so the wheel should turn just on true.
// A stock of 1 gives true and then false.
bool DataLuckyWheel::UseSpin() {
  if (SpinCount().value() <= 0) return false;
  SpinCount().value(SpinCount().value() - 1);
  return true;
}

void DataLuckyWheel::AddFakeDay(int days) {
  MoveBackDays(instance()._lastGiveTime, days);
}

void LuckyWheel_World_Config::Describe(engine::Fields<LuckyWheel_World_Config>& f) {
  f.Add("Map", &LuckyWheel_World_Config::Map).Add("Configs", &LuckyWheel_World_Config::Configs);
}

void FactoryLuckyWheel::Describe(engine::Fields<FactoryLuckyWheel>& f) {
  f.Add("_configs", &FactoryLuckyWheel::_configs)
      .Add("_gemCost", &FactoryLuckyWheel::_gemCost)
      .Add("_spinCount", &FactoryLuckyWheel::_spinCount);
}

std::string FactoryLuckyWheel::GemCost() {
  return Instance()->_gemCost;
}

double FactoryLuckyWheel::GemCostConverted() {
  return ostrel::UtilsNumber::ParseCompactNumber(GemCost());
}

// The configured number, not to be mixed up with the player's stock in DataLuckyWheel::SpinCount.
int FactoryLuckyWheel::SpinCount() {
  return Instance()->_spinCount;
}

std::vector<engine::Ref<LuckyWheel_Config>> FactoryLuckyWheel::Get() {
  FactoryLuckyWheel* f = Instance();
  if (f->_configs.empty()) return {};
  const int last = static_cast<int>(f->_configs.size()) - 1;
  // Chosen by position like the gift tiers, without reading Map: a best world beyond the list gets
  // the last entry, one below 1 the first.
  return f->_configs[static_cast<size_t>(std::clamp(DataWorld::BestWorld().value() - 1, 0, last))].Configs;
}

}  // namespace game
