#pragma once
// The saved state and catalogues of the daily features: the gift cycle for time played (DataDailyGift,
// FactoryDailyGift), the login calendar (DataDailyReward, FactoryDailyReward) and the lucky wheel's spins
// (DataLuckyWheel, FactoryLuckyWheel). Dates are UTC calendar dates from the engine's clock, saved as 100 ns
// ticks since 1 January of the year 1; a stored 0 is earlier than any real date.

#include <cstdint>
#include <map>
#include <vector>

#include "framework/core/c_value.h"
#include "framework/core/data_block.h"
#include "framework/core/scriptable_object_singleton.h"
#include "game/foundation/reward_configs.h"

namespace game {

/// Calendar arithmetic on saved ticks.
struct UtcDate {
  static constexpr int64_t kTicksPerDay = 864000000000LL;
  /// The latest tick a date can hold (the last moment of the year 9999).
  static constexpr int64_t kMaxTicks = 3155378975999999999LL;
  static int64_t NowTicks();
  /// Midnight of the tick's UTC date.
  static int64_t DateOf(int64_t ticks) { return ticks - ticks % kTicksPerDay; }
  static int64_t Today() { return DateOf(NowTicks()); }
  /// Whether today's date is later than the date of `ticks`.
  static bool IsAfterDateOf(int64_t ticks) { return Today() > DateOf(ticks); }
};

struct DailyGift_Data {
  static void Describe(engine::Fields<DailyGift_Data>& fields);
  bool _isClaimed = false;
};

class DataDailyGift : public ostrel::CDataBlock<DataDailyGift> {
 public:
  static void Describe(engine::Fields<DataDailyGift>& fields);
  static ostrel::CValue<int>& OnlineSecondsToday() { return instance()._onlineSecondsToday; }
  static DailyGift_Data& Get(int ID);
  static bool IsContainClaim();
  static bool IsContainWaiting();
  static bool IsAllConsumed() { return !IsContainWaiting(); }
  /// Every gift claimed (also while there are none).
  static bool IsNeedReset() { return !IsContainWaiting() && !IsContainClaim(); }
  /// A rewarded advertisement's skip: one day of play, which reaches every gift.
  static void SkipAll();
  /// A new cycle: no seconds, no claims, the gift list of the best world.
  static void Reset();
  static void UpdateClaimStatus();

 private:
  static void EnsureListSize(std::vector<bool>& list, size_t count, bool defaultValue);
  ostrel::CValue<int> _onlineSecondsToday{0};
  std::map<int, DailyGift_Data> _data;
  std::vector<bool> _claimable;
  std::vector<bool> _waiting;
};

struct DailyGift_Tier {
  static void Describe(engine::Fields<DailyGift_Tier>& fields);
  int32_t WorldID = 1;
  std::vector<engine::Ref<DailyGift_Config>> Gifts;
};

class FactoryDailyGift : public ostrel::ScriptableObjectSingleton<FactoryDailyGift> {
 public:
  static void Describe(engine::Fields<FactoryDailyGift>& fields);
  /// The gifts of tier worldID - 1, the position clamped to the list.
  static std::vector<engine::Ref<DailyGift_Config>> Get(int worldID);

 private:
  std::vector<DailyGift_Tier> _tiers;
};

class DataDailyReward : public ostrel::CDataBlock<DataDailyReward> {
 public:
  static void Describe(engine::Fields<DataDailyReward>& fields);
  /// Days claimed so far: the index of the next entry.
  static ostrel::CValue<int>& DailyRewardIndex() { return instance()._dailyRewardIndex; }
  static int64_t LastClaimedTime() { return instance()._dailyRewardTime.value(); }
  static void LastClaimedTime(int64_t ticks) { instance()._dailyRewardTime.value(ticks); }
  static bool IsReadyToClaim() { return UtcDate::IsAfterDateOf(LastClaimedTime()); }
  static void MarkTodayClaimed() { LastClaimedTime(UtcDate::Today()); }
  static bool IsClaimed(int day);
  /// Claims the next day; the caller checks IsReadyToClaim.
  static void ClaimToday();
  /// Moves the last claim back by `days` days; nothing when that leaves the representable dates.
  static void AddFakeDay(int days);

 private:
  static void SetClaimed(int day) { instance()._claimedDict[day] = true; }
  std::map<int, bool> _claimedDict;
  ostrel::CValue<int64_t> _dailyRewardTime{0};
  ostrel::CValue<int> _dailyRewardIndex{0};
};

class FactoryDailyReward : public ostrel::ScriptableObjectSingleton<FactoryDailyReward> {
 public:
  static constexpr int DailyRewardLoop = 7;
  static void Describe(engine::Fields<FactoryDailyReward>& fields);
  static const std::vector<engine::Ref<DailyReward_Config>>& Configs();
  /// The seven entries of the week holding `currentIndex`; past the configured weeks, the first week's.
  static std::vector<engine::Ref<DailyReward_Config>> GetCurrentWeekConfigs(int currentIndex);

 private:
  std::vector<engine::Ref<DailyReward_Config>> _configs;
};

class DataLuckyWheel : public ostrel::CDataBlock<DataLuckyWheel> {
 public:
  static void Describe(engine::Fields<DataLuckyWheel>& fields);
  static ostrel::CValue<int>& SpinCount() { return instance()._spinCount; }
  static int64_t LastGiveTime() { return instance()._lastGiveTime.value(); }
  static void LastGiveTime(int64_t ticks) { instance()._lastGiveTime.value(ticks); }
  static bool IsReadyToGiveSpin() { return UtcDate::IsAfterDateOf(LastGiveTime()); }
  /// One spin a UTC day; missed days are not made up.
  static void GiveDailySpin();
  static bool UseSpin();
  static void AddFakeDay(int days);

 private:
  ostrel::CValue<int> _spinCount{0};
  ostrel::CValue<int64_t> _lastGiveTime{0};
};

struct LuckyWheel_World_Config {
  static void Describe(engine::Fields<LuckyWheel_World_Config>& fields);
  int32_t Map = 1;
  std::vector<engine::Ref<LuckyWheel_Config>> Configs;
};

class FactoryLuckyWheel : public ostrel::ScriptableObjectSingleton<FactoryLuckyWheel> {
 public:
  static void Describe(engine::Fields<FactoryLuckyWheel>& fields);
  static std::string GemCost();
  static double GemCostConverted();
  /// Spins per gem purchase.
  static int SpinCount();
  /// The segments of the best world's wheel, the position clamped to the table.
  static std::vector<engine::Ref<LuckyWheel_Config>> Get();

 private:
  std::vector<LuckyWheel_World_Config> _configs;
  std::string _gemCost = "40";
  int _spinCount = 10;
};

}  // namespace game
