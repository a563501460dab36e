/*
 * Describes the rewards of the gifts, the calendar and the wheel and pays them out. The three
 * kinds share Pay and ThumbnailOf; the calendar first maps its own enumeration with RewardOf.
 * Whether a reward is due or claimed is not stored in these assets but worked out from the saved
 * records, so one asset gives different answers as time and claims move on.
 */
#include "game/foundation/reward_configs.h"

#include "framework/core/utils_number.h"
#include "game/foundation/data_records.h"
#include "game/foundation/pet_records.h"
#include "game/foundation/reward_records.h"

namespace game {

VANTER_TYPE(game::DailyGift_Config, "Game.DailyGift_Config", engine::Asset);
VANTER_TYPE(game::DailyReward_Config, "Game.DailyReward_Config", engine::Asset);
VANTER_TYPE(game::LuckyWheel_Config, "Game.LuckyWheel_Config", engine::Asset);

namespace {

// Pet falls into the default and would read as Coin, so callers deal with Pet before they come
// here.
CurrencyType CurrencyOf(Reward_Type type) {
  switch (type) {
    case Reward_Type::Gem:
      return CurrencyType::Gem;
    case Reward_Type::Cup:
      return CurrencyType::Cup;
    default:
      return CurrencyType::Coin;
  }
}

// The two enumerations number Pet differently, 2 here and 3 in Reward_Type. A plain cast would
// turn a calendar pet into cups, hence the mapping by name.
Reward_Type RewardOf(DailyReward_Type type) {
  switch (type) {
    case DailyReward_Type::Gem:
      return Reward_Type::Gem;
    case DailyReward_Type::Pet:
      return Reward_Type::Pet;
    default:
      return Reward_Type::Coin;
  }
}

// The shared payout: the amount into the wallet at once, or the pet into the inventory when it has room.
void Pay(Reward_Type type, const std::string& value, Pet_Config* pet) {
  if (type == Reward_Type::Pet) {
    // A pet reward whose pet reference is empty pays nothing, and does not fall through to the
    // wallet.
    if (pet) DataInventory::TryAddNewPet(pet);
    return;
  }
  ostrel::CValue<double>& amount = DataCurrency::Get(CurrencyOf(type));
  amount.value(amount.value() + ostrel::UtilsNumber::ParseCompactNumber(value));
}

std::string ThumbnailOf(Reward_Type type, Thumbnail_Type size, const Pet_Config* pet) {
  if (type == Reward_Type::Pet) return pet ? pet->Thumbnail : std::string();
  return FactoryCurrency::GetInfo(CurrencyOf(type)).Thumbnail(size);
}

}  // namespace

// ---- gift ----

void DailyGift_Config::Describe(engine::Fields<DailyGift_Config>& f) {
  f.Add("ID", &DailyGift_Config::ID)
      .Add("RequireMinutes", &DailyGift_Config::RequireMinutes)
      .Add("RequireSeconds", &DailyGift_Config::RequireSeconds)
      .Add("Type", &DailyGift_Config::Type)
      .Add("ThumbnailType", &DailyGift_Config::ThumbnailType)
      .Add("Value", &DailyGift_Config::Value)
      .Add("Pet", &DailyGift_Config::Pet);
}

// A gift of 5 minutes 30 seconds needs 330: after 300 seconds played 30 remain, after 400 the
// result is -70, which still counts as due.
int DailyGift_Config::RemainSeconds() const {
  return TotalSeconds() - DataDailyGift::OnlineSecondsToday().value();
}

bool DailyGift_Config::IsClaimed() const {
  return DataDailyGift::Get(ID)._isClaimed;
}

bool DailyGift_Config::IsClaimable() const {
  return RemainSeconds() <= 0 && !IsClaimed();
}

double DailyGift_Config::ValueConverted() const {
  return ostrel::UtilsNumber::ParseCompactNumber(Value);
}

// Tests neither the time nor an earlier claim, and a second call would pay again, so check
// IsClaimable first.
void DailyGift_Config::Claim() const {
  DataDailyGift::Get(ID)._isClaimed = true;
  Pay(Type, Value, Pet.Get());
}

std::string DailyGift_Config::Thumbnail() const {
  return ThumbnailOf(Type, ThumbnailType, Pet.Get());
}

std::string DailyGift_Config::Desc() const {
  switch (Type) {
    case Reward_Type::Pet:
      return Pet ? "Pet " + Pet->Name : std::string();
    case Reward_Type::Cup:
      return std::string();
    default:
      return Value;
  }
}

std::vector<engine::Ref<DailyGift_Config>>& DailyGift_Static::Gifts() {
  static std::vector<engine::Ref<DailyGift_Config>> gifts;
  // The static's initializer runs once, so the reset hook is registered a single time however
  // often the list is asked for. The hook empties the list but the vector itself stays, so
  // references to it remain valid.
  static const bool registered = [] {
    engine::StaticState::OnReset([] { gifts.clear(); });
    return true;
  }();
  (void)registered;
  return gifts;
}

std::function<void()>& DailyGift_Static::SwitchGiftTierAndReset() {
  static std::function<void()> switcher;
  static const bool registered = [] {
    // Dropping the function on reset keeps a callback of an earlier scene from being called later.
    engine::StaticState::OnReset([] { switcher = nullptr; });
    return true;
  }();
  (void)registered;
  return switcher;
}

void DailyGift_Static::Load() {
  // Replaces the whole list, so iterators and element references taken before a Load must not be
  // used after it.
  Gifts() = FactoryDailyGift::Get(DataWorld::BestWorld().value());
}

// ---- calendar ----

void DailyReward_Config::Describe(engine::Fields<DailyReward_Config>& f) {
  f.Add("Day", &DailyReward_Config::Day)
      .Add("Type", &DailyReward_Config::Type)
      .Add("ThumbnailType", &DailyReward_Config::ThumbnailType)
      .Add("Value", &DailyReward_Config::Value)
      .Add("Pet", &DailyReward_Config::Pet);
}

// Rounds the index down to the start of its week and adds the card's place. With a loop of 7 and 9
// days claimed, the week starts at 7, so the card of Day 3 is day 10.
int DailyReward_Config::GetActualDay() const {
  const int index = DataDailyReward::DailyRewardIndex().value();
  return index - index % FactoryDailyReward::DailyRewardLoop + Day;
}

bool DailyReward_Config::IsToday() const {
  // The index counts claimed days, so the next one is index + 1. At index 9 that is 10, the Day 3
  // card; once it is claimed the index is 10 and Day 4 takes over.
  return DataDailyReward::DailyRewardIndex().value() + 1 == GetActualDay();
}

bool DailyReward_Config::IsReadyToClaim() const {
  return IsToday() && DataDailyReward::IsReadyToClaim();
}

bool DailyReward_Config::IsClaimed() const {
  // Asks by running day number, not by Day, so a claim from one week does not mark the same card
  // in the next. As soon as the last day of a week is claimed, the cards stand for the new week.
  return DataDailyReward::IsClaimed(GetActualDay());
}

double DailyReward_Config::ValueConverted() const {
  return ostrel::UtilsNumber::ParseCompactNumber(Value);
}

void DailyReward_Config::HandleClaim() const {
  Pay(RewardOf(Type), Value, Pet.Get());
}

void DailyReward_Config::Claim() const {
  // Marks whichever day is next, not this card's Day, so the card must be today's. The payout
  // reads just the card's own fields, and the moved index does not affect it.
  DataDailyReward::ClaimToday();
  HandleClaim();
}

std::string DailyReward_Config::Thumbnail() const {
  return ThumbnailOf(RewardOf(Type), ThumbnailType, Pet.Get());
}

std::string DailyReward_Config::Desc() const {
  if (Type == DailyReward_Type::Pet) return Pet ? "Pet " + Pet->Name : std::string();
  return Value;
}

// ---- wheel ----

void LuckyWheel_Config::Describe(engine::Fields<LuckyWheel_Config>& f) {
  f.Add("_type", &LuckyWheel_Config::_type)
      .Add("_thumbnailType", &LuckyWheel_Config::_thumbnailType)
      .Add("_value", &LuckyWheel_Config::_value)
      .Add("Pet", &LuckyWheel_Config::Pet)
      .Add("_probablity", &LuckyWheel_Config::_probablity);
}

Pet_Config* LuckyWheel_Config::PetConfig() const {
  return Pet.Get();
}

double LuckyWheel_Config::ValueConverted() const {
  return ostrel::UtilsNumber::ParseCompactNumber(_value);
}

// Pays the segment without taking a spin; DataLuckyWheel::UseSpin does that separately.
void LuckyWheel_Config::Claim() const {
  Pay(_type, _value, Pet.Get());
}

std::string LuckyWheel_Config::Thumbnail() const {
  return ThumbnailOf(_type, _thumbnailType, Pet.Get());
}

std::string LuckyWheel_Config::Desc() const {
  switch (_type) {
    case Reward_Type::Pet:
      return "1";
    case Reward_Type::Cup:
      return std::string();
    default:
      return _value;
  }
}

}  // namespace game
