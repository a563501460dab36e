/*
 * Describes the machine's authored data and draws a rarity from its odds rows. The short
 * GetRandomRarity forwards to the one that takes a generator, so both follow one rule. The draw
 * works on a copy of the rows and leaves the asset's order alone, which the fallback depends on.
 */
#include "game/collections/eggs/egg_gacha_machine_config.h"

#include "framework/core/utils_app.h"

#include <utility>

#include "engine/math/random.h"
#include "framework/core/utils_number.h"

namespace game {

VANTER_RECORD(game::Rarity_Gacha_Config, "Game.Rarity_Gacha_Config");
VANTER_TYPE(game::Egg_Gacha_Machine_Config, "Game.Egg_Gacha_Machine_Config", engine::Asset);

void Rarity_Gacha_Config::Describe(engine::Fields<Rarity_Gacha_Config>& f) {
  f.Add("Type", &Rarity_Gacha_Config::Type).Add("Probability", &Rarity_Gacha_Config::Probability);
}

void Egg_Gacha_Machine_Config::Describe(engine::Fields<Egg_Gacha_Machine_Config>& f) {
  f.Add("Map", &Egg_Gacha_Machine_Config::Map)
      .Add("EggType", &Egg_Gacha_Machine_Config::EggType)
      .Add("CostPerRoll", &Egg_Gacha_Machine_Config::CostPerRoll)
      .Add("Rarities", &Egg_Gacha_Machine_Config::Rarities)
      .Add("Egg", &Egg_Gacha_Machine_Config::Egg);
}

// Parsed anew on each call, so no cached price can fall out of step with the text.
double Egg_Gacha_Machine_Config::Cost() const {
  return ostrel::UtilsNumber::ParseCompactNumber(CostPerRoll);
}

RarityType EggGachaMachineConfigExtensions::GetRandomRarity(const Egg_Gacha_Machine_Config& config) {
  return GetRandomRarity(config, engine::Random::Shared());
}

// With Common 70, Epic 25 and Legendary 5, all three trials fail in 0.30 * 0.75 * 0.95 = about 21
// % of draws, and those go to Common through the fallback.
RarityType EggGachaMachineConfigExtensions::GetRandomRarity(const Egg_Gacha_Machine_Config& config,
                                                            engine::Random& random) {
  const std::vector<Rarity_Gacha_Config>& rows = config.Rarities;
  if (rows.empty()) return RarityType::None;
  // A shuffled copy: every order of the rows is equally likely, and each row is its own trial.
  std::vector<Rarity_Gacha_Config> shuffled = rows;
  ostrel::UtilsApp::Shuffle(shuffled, random);
  // A row at 0 cannot pass its trial, as the draw is never below 0.
  for (const Rarity_Gacha_Config& row : shuffled)
    if (random.Range(0.0f, 100.0f) < row.Probability) return row.Type;
  // Every trial failed: the most likely row in the machine's own order, the first of equals.
  const Rarity_Gacha_Config* best = &rows.front();
  for (const Rarity_Gacha_Config& row : rows)
    if (row.Probability > best->Probability) best = &row;
  return best->Type;
}

}  // namespace game
