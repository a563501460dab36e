// Writes the saved pets that a play script starts from, through the game's own records, into the data folder
// given as the first argument. "full" fills every slot with a mix of all rarities (for pictures of a full
// grid), "kinds" gives one pet of every kind; otherwise ten pets: three equal commons to craft, two more equal commons
// and one of each rarity step up to Mythic.

#include <cstdio>
#include <string>
#include <vector>

#include "engine/scene/runtime.h"
#include "framework/core/data_block.h"
#include "game/foundation/pet_records.h"

namespace {
const std::vector<std::string> kPlayPets = {
    "pet_w1_puddle_pup", "pet_w1_puddle_pup", "pet_w1_puddle_pup", "pet_w1_chirpy_chick", "pet_w1_chirpy_chick",
    "pet_w1_bun_bun",    "pet_w1_mochi_cat",  "pet_w1_foxy_flick", "pet_w1_hootie_moon",  "pet_w1_bamboo_bao"};
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s DATA_DIR [full|kinds]\n", argv[0]);
    return 2;
  }
  engine::RuntimeSettings settings;
  settings.dataDir = argv[1];
  engine::Runtime runtime(settings);
  std::vector<std::string> pets = kPlayPets;
  const std::string variant = argc > 2 ? argv[2] : "";
  const auto& configs = game::FactoryPet::Configs();
  if (variant == "full" || variant == "kinds") {
    pets.clear();
    size_t count = variant == "full" ? static_cast<size_t>(game::FactoryInventory::MaxPetSlotStack()) : configs.size();
    for (size_t i = 0; i < count; ++i) pets.push_back(configs[i % configs.size()]->ID);
  }
  for (const std::string& id : pets) {
    game::Pet_Config* config = game::FactoryPet::Get(id);
    if (!config || !game::DataInventory::TryAddNewPet(config)) {
      std::fprintf(stderr, "cannot add pet %s\n", id.c_str());
      return 1;
    }
  }
  // As a received pet does: the strongest wear the equip places, the rest sorted behind them.
  game::DataPet::EquipTopBestPets();
  game::DataInventory::SortNonEquippedPets();
  ostrel::CDataBlockHelper::SaveAll();
  return 0;
}
