#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/content/asset.h"
#include "engine/math/random.h"
#include "game/collections/eggs/egg_gacha_machine_config.h"
#include "game/foundation/pet_records.h"
#include "tests/engine/engine_fixture.h"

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

// Every pool a shipped machine's draw can reach holds a pet: its own rows, and the beginner protection's redraw
// from Epic to Divine whatever the rows. A machine's world is the world of the scene it stands in.
class ShippedMachinesTest : public engine::test::EngineTest {};

TEST_F(ShippedMachinesTest, EveryPoolAMachineCanDrawFromHasAPet) {
  for (const char* path : {"config/eggs/meadow_egg_1", "config/eggs/meadow_egg_2"}) {
    SCOPED_TRACE(path);
    Egg_Gacha_Machine_Config* machine = engine::Resources::Load<Egg_Gacha_Machine_Config>(path).Get();
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->Map, 1);
    EXPECT_GT(machine->Cost(), 0);
    std::vector<RarityType> reachable = {RarityType::Epic, RarityType::Legendary, RarityType::Mythic,
                                         RarityType::Divine};
    for (const Rarity_Gacha_Config& row : machine->Rarities) reachable.push_back(row.Type);
    for (RarityType rarity : reachable) {
      const auto* pool = FactoryPet::GetGacha(machine->Map, machine->EggType, rarity);
      EXPECT_TRUE(pool && !pool->empty()) << RarityTypeHelper::Name(rarity);
    }
  }
}

}  // namespace game::test
