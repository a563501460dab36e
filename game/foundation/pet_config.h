#pragma once
// A pet kind (Pet_Config, designer data) and the two saved pet records: Pet_Data, one per kind (obtained at
// least once), and Pet_Data_Single, one per owned pet, keyed by its UUID. A pet's strength is its kind's coin
// factor times the multiplier of its craft level.

#include <string>

#include "engine/content/asset.h"
#include "engine/content/asset_reference.h"
#include "game/foundation/rarity.h"

namespace game {

/// The egg that hatches a pet. World machines use the numbered types; Special is for eggs outside them.
enum class EggType : int32_t { Type1 = 0, Type2 = 1, Type3 = 2, Special = 3 };

/// One craft level: the model scale, the badge icon and the coin bonus in percent.
struct Pet_Craft_Info {
  static void Describe(engine::Fields<Pet_Craft_Info>& fields);
  float PetScale = 1;
  std::string Icon;  ///< Sprite path.
  /// The coin factor multiplier of this level.
  float ExtendPercent() const { return _extendPercent / 100 + 1; }
  float _extendPercent = 0;
};

class Pet_Data;

class Pet_Config : public engine::Asset {
 public:
  static void Describe(engine::Fields<Pet_Config>& fields);

  std::string ID;
  int32_t Map = 1;  ///< The world the kind belongs to.
  game::EggType EggType = game::EggType::Type1;
  game::RarityType RarityType = game::RarityType::Common;
  std::string Name;
  std::string CoinFactor = "1";           ///< Compact-number text.
  std::string Thumbnail;                  ///< Sprite path.
  engine::AssetReference AssetReference;  ///< The model template; its root carries a Pet.

  /// The coin factor before any craft bonus; 0 for an empty or unreadable text.
  double CoinFactorConverted() const;
  /// "x" and the coin factor text as typed.
  std::string CoinFactorMsg() const;
  /// "x" and the factor with the bonus of craft level `lvCraft` (1 to the table's length; else none).
  std::string CoinFactorWithCraft(int lvCraft) const;
  Pet_Data& Data() const;
  bool IsSummoned() const;
  void Summoned() const;
};

class Pet_Data {
 public:
  static void Describe(engine::Fields<Pet_Data>& fields);
  bool IsSummoned() const { return _isSummoned; }
  void Summoned() { _isSummoned = true; }

 private:
  bool _isSummoned = false;
};

class Pet_Data_Single {
 public:
  static void Describe(engine::Fields<Pet_Data_Single>& fields);
  Pet_Data_Single() = default;
  Pet_Data_Single(std::string uuid, std::string id) : _UUID(std::move(uuid)), _ID(std::move(id)) {}

  const std::string& UUID() const { return _UUID; }
  void UUID(std::string value) { _UUID = std::move(value); }
  const std::string& ID() const { return _ID; }
  void ID(std::string value) { _ID = std::move(value); }
  int LvCraft() const { return _lvCraft; }
  bool IsLocked() const { return _isLocked; }
  bool IsDirty() const { return _isDirty; }
  void IsDirty(bool value) { _isDirty = value; }

  /// One level up, marks the record dirty, posts Event_Pet_Crafted. The caller checks that it may.
  void Craft();
  /// Sets the lock and marks the record dirty; the caller posts Event_Pet_Updated.
  void SetLock(bool isLock);

 private:
  std::string _UUID;
  std::string _ID;
  bool _isLocked = false;
  int32_t _lvCraft = 0;
  bool _isDirty = false;  // not saved
};

}  // namespace game

namespace engine {
template <>
struct EnumNames<game::EggType> {
  static constexpr std::pair<game::EggType, const char*> values[] = {{game::EggType::Type1, "Type1"},
                                                                     {game::EggType::Type2, "Type2"},
                                                                     {game::EggType::Type3, "Type3"},
                                                                     {game::EggType::Special, "Special"}};
};
}  // namespace engine
