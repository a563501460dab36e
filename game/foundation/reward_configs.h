#pragma once
// The rewards of the three daily features, one shape each: a kind (a currency or a pet), an icon size, an
// amount as a compact-number text and the pet. Each reads its amount, picture and caption, and its claim
// credits the wallet at once (no fly-to-bar effect) or adds the pet to the inventory.

#include <functional>
#include <string>
#include <vector>

#include "engine/content/asset.h"
#include "engine/object/object.h"
#include "game/foundation/currency.h"

namespace game {

class Pet_Config;

/// The kind of a gift or wheel reward.
enum class Reward_Type : int32_t { Coin = 0, Gem = 1, Cup = 2, Pet = 3 };
/// The kind of a calendar reward.
enum class DailyReward_Type : int32_t { Coin = 0, Gem = 1, Pet = 2 };

/// A gift for time played: due once the cycle's online seconds reach its required time.
class DailyGift_Config : public engine::Asset {
 public:
  static void Describe(engine::Fields<DailyGift_Config>& fields);
  int32_t ID = 0;  ///< Key of its claim record, unique within a tier.
  int32_t RequireMinutes = 0;
  int32_t RequireSeconds = 0;
  Reward_Type Type = Reward_Type::Coin;
  Thumbnail_Type ThumbnailType = Thumbnail_Type::Small;
  std::string Value;
  engine::Ref<Pet_Config> Pet;

  int TotalSeconds() const { return RequireMinutes * 60 + RequireSeconds; }
  /// Seconds still to play; zero or less once due.
  int RemainSeconds() const;
  bool IsClaimed() const;
  bool IsClaimable() const;
  double ValueConverted() const;
  bool IsCurrency() const { return Type != Reward_Type::Pet; }
  /// Marks it claimed, then pays. A pet gift with a full inventory is claimed and adds nothing.
  void Claim() const;
  /// Sprite path: the currency icon in its size, or the pet's thumbnail (empty: draw the pet's model).
  std::string Thumbnail() const;
  /// The amount as typed for coins and gems, "Pet " and the name for a pet, empty for cups.
  std::string Desc() const;
};

/// One day of the login calendar; Day is its place in the week, 1 to 7.
class DailyReward_Config : public engine::Asset {
 public:
  static void Describe(engine::Fields<DailyReward_Config>& fields);
  int32_t Day = 1;
  DailyReward_Type Type = DailyReward_Type::Coin;
  Thumbnail_Type ThumbnailType = Thumbnail_Type::Small;
  std::string Value;
  engine::Ref<Pet_Config> Pet;

  /// This card's day number in the current week.
  int GetActualDay() const;
  /// The next day to claim.
  bool IsToday() const;
  bool IsReadyToClaim() const;
  bool IsClaimed() const;
  double ValueConverted() const;
  bool IsCurrency() const { return Type != DailyReward_Type::Pet; }
  /// Pays, without marking the day: the caller has done that (Claim does both).
  void HandleClaim() const;
  void Claim() const;
  std::string Thumbnail() const;
  std::string Desc() const;
};

/// One segment of the lucky wheel, drawn by its weight.
class LuckyWheel_Config : public engine::Asset {
 public:
  static void Describe(engine::Fields<LuckyWheel_Config>& fields);
  /// The reward kind (Type is the object type of every asset).
  Reward_Type RewardType() const { return _type; }
  const std::string& Value() const { return _value; }
  float Probablity() const { return _probablity; }
  Pet_Config* PetConfig() const;
  double ValueConverted() const;
  bool IsCurrency() const { return _type != Reward_Type::Pet; }
  void Claim() const;
  std::string Thumbnail() const;
  /// The amount for coins and gems, "1" for a pet, empty for cups.
  std::string Desc() const;

  engine::Ref<Pet_Config> Pet;

 private:
  Reward_Type _type = Reward_Type::Coin;
  Thumbnail_Type _thumbnailType = Thumbnail_Type::Small;
  std::string _value;
  float _probablity = 0;
};

/// The gifts of the current cycle: the tier of the best world reached.
class DailyGift_Static {
 public:
  static std::vector<engine::Ref<DailyGift_Config>>& Gifts();
  static void Load();
  /// Set by the scene's gift manager while it lives: a better world switches the tier through it, one frame
  /// later. Without one the switch happens at once.
  static std::function<void()>& SwitchGiftTierAndReset();
};

}  // namespace game

namespace engine {
template <>
struct EnumNames<game::Reward_Type> {
  static constexpr std::pair<game::Reward_Type, const char*> values[] = {{game::Reward_Type::Coin, "Coin"},
                                                                         {game::Reward_Type::Gem, "Gem"},
                                                                         {game::Reward_Type::Cup, "Cup"},
                                                                         {game::Reward_Type::Pet, "Pet"}};
};
template <>
struct EnumNames<game::DailyReward_Type> {
  static constexpr std::pair<game::DailyReward_Type, const char*> values[] = {{game::DailyReward_Type::Coin, "Coin"},
                                                                              {game::DailyReward_Type::Gem, "Gem"},
                                                                              {game::DailyReward_Type::Pet, "Pet"}};
};
}  // namespace engine
