#pragma once
// An egg machine: the egg type it hatches, the price of one egg and its rarity odds. Each odds row is an
// independent chance in percent, tried in a random order; the first row whose trial succeeds gives the
// rarity, and when none does, the row with the highest chance wins. So the rows are not shares of one roll:
// Common 70, Epic 25, Legendary 5 hatch about 81 %, 16 % and 3 %.

#include <string>
#include <vector>

#include "engine/content/asset.h"
#include "engine/content/asset_reference.h"
#include "game/foundation/pet_config.h"

namespace engine {
class Random;
}

namespace game {

enum class Gacha_Mode : int32_t { Stop = 0, Hatch = 1, Auto = 2 };

/// One odds row of a machine.
struct Rarity_Gacha_Config {
  static void Describe(engine::Fields<Rarity_Gacha_Config>& fields);
  RarityType Type = RarityType::Common;
  float Probability = 0;  ///< Percent: 70 is a 70 % chance.
};

class Egg_Gacha_Machine_Config : public engine::Asset {
 public:
  static void Describe(engine::Fields<Egg_Gacha_Machine_Config>& fields);

  int32_t Map = 1;  ///< The world whose best pets the popup shows.
  game::EggType EggType = game::EggType::Type1;
  std::string CostPerRoll;  ///< Coins per egg, a compact-number text shown as typed ("250", "1K").
  std::vector<Rarity_Gacha_Config> Rarities;
  engine::AssetReference Egg;  ///< The egg template shown while hatching.

  /// CostPerRoll parsed; 0 for an empty or unreadable text.
  double Cost() const;
};

class EggGachaMachineConfigExtensions {
 public:
  /// The rarity draw on the engine's generator; None for a machine without odds rows.
  static RarityType GetRandomRarity(const Egg_Gacha_Machine_Config& config);
  static RarityType GetRandomRarity(const Egg_Gacha_Machine_Config& config, engine::Random& random);
};

}  // namespace game

namespace engine {
template <>
struct EnumNames<game::Gacha_Mode> {
  static constexpr std::pair<game::Gacha_Mode, const char*> values[] = {
      {game::Gacha_Mode::Stop, "Stop"}, {game::Gacha_Mode::Hatch, "Hatch"}, {game::Gacha_Mode::Auto, "Auto"}};
};
}  // namespace engine
