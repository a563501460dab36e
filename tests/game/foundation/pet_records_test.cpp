// The pet records: adding to the grid, equipping the strongest, making room in a full equip row, deleting,
// crafting's preconditions and a save that comes back with its slots still announcing their changes. A small
// catalogue of its own: two kinds per rarity step, a four-slot grid and one craft level.

#include <map>
#include <memory>
#include <set>

#include "framework/core/data_block.h"
#include "framework/core/static_bus.h"
#include "game/foundation/events.h"
#include "game/foundation/game_static.h"
#include "game/foundation/pet_records.h"
#include "tests/game/foundation/content_folder_test.h"

namespace game {
namespace {

class PetRecordsTest : public test::ContentFolderTest {
 protected:
  void SetUp() override {
    ContentFolderTest::SetUp();
    Write("config/pets/slime.yaml", Pet("slime", "Common", "1"));
    Write("config/pets/toad.yaml", Pet("toad", "Common", "1"));
    Write("config/pets/fox.yaml", Pet("fox", "Epic", "2"));
    Write("config/pets/owl.yaml", Pet("owl", "Legendary", "5"));
    Write("config/ScriptableObjectSingletons/Game.FactoryPet.yaml",
          "type: Game.FactoryPet\n"
          "_configs: [config/pets/slime, config/pets/toad, config/pets/fox, config/pets/owl]\n"
          "_crafts: [{PetScale: 1.3, Icon: '', _extendPercent: 50}]\n");
    Write("config/ScriptableObjectSingletons/Game.FactoryInventory.yaml",
          "type: Game.FactoryInventory\n_maxPetSlotStack: 5\n");
    Restart();
  }
  static std::string Pet(const std::string& id, const std::string& rarity, const std::string& factor) {
    return "type: Game.Pet_Config\nID: " + id + "\nName: " + id + "\nRarityType: " + rarity + "\nCoinFactor: \"" +
           factor + "\"\n";
  }
  std::string Add(const std::string& id) {
    EXPECT_TRUE(DataInventory::TryAddNewPet(FactoryPet::Get(id))) << id;
    // The newest pet: the one UUID no other record had before.
    for (const SlotPet& slot : DataInventory::SlotPets())
      if (!slot->IsEmpty() && DataPet::GetSingle(slot->PetUUID.value())->ID() == id &&
          !seen.count(slot->PetUUID.value())) {
        seen.insert(slot->PetUUID.value());
        return slot->PetUUID.value();
      }
    return {};
  }
  static std::vector<std::string> Grid() {
    std::vector<std::string> ids;
    for (const SlotPet& slot : DataInventory::SlotPets()) {
      const Pet_Data_Single* pet = DataPet::GetSingle(slot->PetUUID.value());
      ids.push_back(pet ? pet->ID() : "-");
    }
    return ids;
  }
  std::set<std::string> seen;  // UUIDs handed out so far
};

TEST_F(PetRecordsTest, AFreshSaveHasEmptyPlacesAndNoFactor) {
  EXPECT_EQ(DataInventory::SlotPets().size(), 5u);
  EXPECT_EQ(DataInventory::PetSlotCount(), 0);
  EXPECT_EQ(DataPet::EquippedCount(), 0);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(DataPet::IsEquippedPetValid(i));
  EXPECT_TRUE(DataPet::ProtectedSummon().value());
  EXPECT_DOUBLE_EQ(DataPet::GetTotalCoinFactor(), 0);
}

TEST_F(PetRecordsTest, NewPetsFillTheEquipRowStrongestFirstUntilTheGridIsFull) {
  Add("slime");
  std::string fox = Add("fox");
  EXPECT_EQ(DataPet::GetEquipped(0).value(), fox);  // re-equipped, strongest first
  EXPECT_EQ(Grid(), (std::vector<std::string>{"fox", "slime", "-", "-", "-"}));
  Add("owl");
  EXPECT_EQ(Grid(), (std::vector<std::string>{"owl", "fox", "slime", "-", "-"}));
  EXPECT_DOUBLE_EQ(GameStatic::Get().CoinFactor.value(), 5 + 2 + 1);
  Add("toad");  // the row is full: the grid takes it without re-equipping
  Add("slime");
  EXPECT_EQ(DataPet::EquippedCount(), 3);
  const size_t owned = DataPet::GetAll().size();
  EXPECT_FALSE(DataInventory::IsPetSlotAvailable());
  EXPECT_FALSE(DataInventory::TryAddNewPet(FactoryPet::Get("fox")));
  EXPECT_FALSE(GameStatic::ReceivePet(FactoryPet::Get("fox")));  // its caller learns there is no pet to show
  EXPECT_EQ(DataPet::GetAll().size(), owned);                    // nothing was created
}

TEST_F(PetRecordsTest, AnEqualFactorMakesTheNewerKindTheBest) {
  Add("slime");
  EXPECT_EQ(DataPet::BestSummoned(1, EggType::Type1, RarityType::Common).value(), "slime");
  Add("toad");
  EXPECT_EQ(DataPet::BestSummoned(1, EggType::Type1, RarityType::Common).value(), "toad");
}

TEST_F(PetRecordsTest, AFullRowMakesRoomByThePlainFactorAndTellsWhichPlace) {
  std::string slime = Add("slime");
  std::string fox = Add("fox");
  std::string owl = Add("owl");
  std::string toad = Add("toad");
  int index = 7;
  EXPECT_FALSE(DataPet::EquipPet(fox, index));  // already equipped
  EXPECT_EQ(index, -1);
  // A crafted slime is worth 1.5, still below the fox, but its plain factor of 1 is the lowest.
  DataPet::GetSingle(slime)->Craft();
  std::vector<int> unequipped;
  uint64_t token = ostrel::StaticBus<Event_pet_Unequipped>::Subscribe(
      [&](const Event_pet_Unequipped* e) { unequipped.push_back(e->SlotIndex); });
  ASSERT_TRUE(DataPet::EquipPet(toad, index));
  ostrel::StaticBus<Event_pet_Unequipped>::Unsubscribe(token);
  EXPECT_EQ(index, 2);
  EXPECT_EQ(unequipped, std::vector<int>{2});
  EXPECT_EQ(DataInventory::SlotPets()[2]->PetUUID.value(), toad);
  EXPECT_FALSE(DataPet::IsEquipped(slime));
  EXPECT_DOUBLE_EQ(GameStatic::Get().CoinFactor.value(), 5 + 2 + 1);
  (void)owl;
}

TEST_F(PetRecordsTest, DeletingUnequipsAtOnceAndTheGridClosesTheGapFromTheEnd) {
  std::string owl = Add("owl");
  Add("fox");
  Add("slime");
  std::string toad = Add("toad");
  ASSERT_TRUE(DataPet::DeletePet(owl));
  EXPECT_EQ(DataPet::EquippedCount(), 2);
  EXPECT_FALSE(DataPet::IsPetValid(owl));
  EXPECT_EQ(DataInventory::SlotPets()[0]->PetUUID.value(), owl);  // until the slot is freed
  EXPECT_TRUE(DataInventory::RemoveAndSwapBack(owl));
  EXPECT_EQ(DataInventory::SlotPets()[0]->PetUUID.value(), toad);  // the last pet fills the hole
  EXPECT_EQ(Grid(), (std::vector<std::string>{"toad", "fox", "slime", "-", "-"}));
  EXPECT_TRUE(DataInventory::RemoveAndSwapBack(DataInventory::SlotPets()[2]->PetUUID.value()));
  EXPECT_EQ(Grid(), (std::vector<std::string>{"toad", "fox", "-", "-", "-"}));  // the last one only empties
  EXPECT_FALSE(DataInventory::RemoveAndSwapBack(owl));
  EXPECT_FALSE(DataPet::DeletePet(owl));
}

TEST_F(PetRecordsTest, CraftingNeedsTwoOthersOfTheSameKindAndLevelAndStopsAtTheTop) {
  std::string a = Add("slime");
  std::string b = Add("slime");
  EXPECT_FALSE(FactoryPet::IsCraftable(a));
  std::string c = Add("slime");
  DataPet::GetSingle(c)->SetLock(true);  // locked and equipped copies count too
  EXPECT_TRUE(FactoryPet::IsCraftable(a));
  DataPet::GetSingle(b)->Craft();
  EXPECT_FALSE(FactoryPet::IsCraftable(a));  // b is a level above now
  DataPet::GetSingle(a)->Craft();
  EXPECT_TRUE(FactoryPet::IsCraftmax(a));  // one craft level in this catalogue
  EXPECT_FALSE(FactoryPet::IsCraftable(a));
  EXPECT_FALSE(FactoryPet::IsCraftable(""));
  EXPECT_EQ(FactoryPet::Get("slime")->CoinFactorWithCraft(1), "x1.5");
  EXPECT_EQ(FactoryPet::Get("fox")->CoinFactorWithCraft(2), "x2");  // past the table: no bonus
  EXPECT_EQ(FactoryPet::Get("fox")->CoinFactorMsg(), "x2");
}

TEST_F(PetRecordsTest, ASavedGridComesBackCleanAndStillAnnouncesItsChanges) {
  std::string owl = Add("owl");
  std::string slime = Add("slime");
  DataPet::GetSingle(slime)->SetLock(true);
  ostrel::CDataBlockHelper::SaveAll();
  Restart();
  EXPECT_EQ(Grid(), (std::vector<std::string>{"owl", "slime", "-", "-", "-"}));
  EXPECT_EQ(DataPet::GetEquipped(0).value(), owl);
  EXPECT_TRUE(DataPet::GetSingle(slime)->IsLocked());
  EXPECT_FALSE(DataPet::GetSingle(slime)->IsDirty());
  // A restored slot announces its own change: free the slime's slot directly, with the equip row untouched.
  std::vector<const Inventory_Slot_Data_Pet*> announced;
  uint64_t token = ostrel::StaticBus<Event_Inventory_Slot_Pet_Updated>::Subscribe(
      [&](const Event_Inventory_Slot_Pet_Updated* e) { announced.push_back(e->Data); });
  DataInventory::SlotPets()[1]->PetUUID.value(std::string());
  ostrel::StaticBus<Event_Inventory_Slot_Pet_Updated>::Unsubscribe(token);
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_EQ(announced.front(), DataInventory::SlotPets()[1].get());
}

TEST_F(PetRecordsTest, TheRedrawWithoutCommonAndUniqueIsUniformOverTheRest) {
  std::map<RarityType, int> seenRarity;
  for (int i = 0; i < 4000; ++i)
    ++seenRarity[RarityTypeHelper::GetRandomExcept({RarityType::Common, RarityType::Unique})];
  EXPECT_EQ(seenRarity.size(), 4u);
  for (RarityType r : {RarityType::Epic, RarityType::Legendary, RarityType::Mythic, RarityType::Divine})
    EXPECT_NEAR(seenRarity[r], 1000, 150) << RarityTypeHelper::Name(r);
  std::vector<RarityType> all(RarityTypeHelper::All.begin(), RarityTypeHelper::All.end());
  EXPECT_EQ(RarityTypeHelper::GetRandomExcept(all), RarityType::None);
}

}  // namespace
}  // namespace game
