#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/math/random.h"
#include "game/collections/eggs/egg_gacha_machine_config.h"

namespace game::test {
namespace {

std::unique_ptr<Egg_Gacha_Machine_Config> Machine(std::vector<Rarity_Gacha_Config> rows) {
  auto machine = std::make_unique<Egg_Gacha_Machine_Config>();
  machine->Rarities = std::move(rows);
  return machine;
}

std::map<RarityType, double> Shares(const std::unique_ptr<Egg_Gacha_Machine_Config>& machine, int draws) {
  engine::Random random(20260101);
  std::map<RarityType, int> counts;
  for (int i = 0; i < draws; ++i) ++counts[EggGachaMachineConfigExtensions::GetRandomRarity(*machine, random)];
  std::map<RarityType, double> shares;
  for (auto [type, n] : counts) shares[type] = static_cast<double>(n) / draws;
  return shares;
}

}  // namespace

// Each row is its own trial in a random order; when all fail the likeliest row wins. The worked odds of
// Common 70, Epic 25, Legendary 5 come out as 487/600, 191/1200 and 7/240.
TEST(EggGachaDrawTest, TheRowsAreIndependentTrialsNotShares) {
  auto shares = Shares(Machine({{RarityType::Common, 70}, {RarityType::Epic, 25}, {RarityType::Legendary, 5}}), 60000);
  EXPECT_NEAR(shares[RarityType::Common], 487.0 / 600, 0.01);
  EXPECT_NEAR(shares[RarityType::Epic], 191.0 / 1200, 0.01);
  EXPECT_NEAR(shares[RarityType::Legendary], 7.0 / 240, 0.005);
}

TEST(EggGachaDrawTest, WhenEveryTrialFailsTheFirstOfTheLikeliestRowsWins) {
  struct Case {
    std::vector<Rarity_Gacha_Config> rows;
    RarityType always;
  } cases[] = {
      {{{RarityType::Epic, 0}, {RarityType::Mythic, 0}}, RarityType::Epic},
      {{{RarityType::Legendary, 0}, {RarityType::Common, 0.0f}, {RarityType::Divine, 0}}, RarityType::Legendary},
      {{{RarityType::Common, 100}}, RarityType::Common},
  };
  for (const Case& c : cases) {
    auto shares = Shares(Machine(c.rows), 500);
    EXPECT_DOUBLE_EQ(shares[c.always], 1.0) << static_cast<int>(c.always);
  }
}

TEST(EggGachaDrawTest, AMachineWithoutOddsDrawsNothing) {
  EXPECT_EQ(EggGachaMachineConfigExtensions::GetRandomRarity(*Machine({})), RarityType::None);
}

}  // namespace game::test
