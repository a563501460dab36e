// The inventory panel: counters, Equip Best, the delete question about the pet the preview shows, mass delete
// and what the popup does to the new-pet badge and the advertisement break.

#include "game/collections/inventory/inventory_pet.h"
#include "engine/content/content_loader.h"
#include "engine/ui/text.h"
#include "framework/presentation/popup/popup.h"
#include "framework/presentation/popup/popup_manager.h"
#include "game/collections/inventory/inventory_pet_preview.h"
#include "game/collections/inventory/inventory_slot_pet_item.h"
#include "game/collections/inventory/inventory_static.h"
#include "game/foundation/ads_helper.h"
#include "game/foundation/game_constants.h"
#include "game/foundation/pet_records.h"
#include "tests/game/collections/inventory/inventory_fixture.h"
#include "tests/game/foundation/fake_ads.h"

namespace game::test {
namespace {

// Plays through the inventory panel by taps and holds, then checks the pet records, the slots, the
// counters and the popup stack. The helper reads the first six slots as pet IDs, with "-" where a
// slot's UUID leads to no record. The first three pets added take the equip places, and opening
// the popup already selects the first cell. Delete therefore has a pet to ask about without a tap,
// while in delete mode it removes pets without asking. The 0.6 s waits give popups time to open or
// close before the next tap.
std::vector<std::string> GridIds() {
  std::vector<std::string> ids;
  for (const SlotPet& slot : DataInventory::SlotPets()) {
    const Pet_Data_Single* pet = DataPet::GetSingle(slot->PetUUID.value());
    ids.push_back(pet ? pet->ID() : "-");
  }
  // Six slots make one grid row, enough for the five pets and the first empty slot after them.
  ids.resize(6);
  return ids;
}

TEST_F(InventoryTest, CountersShowEquippedAndFilledSlots) {
  for (const char* id : {"c1", "c2", "c3"}) Add(id);
  Open();
  EXPECT_EQ(Text("Counters/Equipped/Text"), "3/3");
  EXPECT_EQ(Text("Counters/Slots/Text"), "3/60");
  EXPECT_EQ(Find("InventoryPopup/Panel/Grid/Viewport/Content").ChildCount(), 60u);
  // Unequipping frees the place but leaves the pet in the inventory and in the preview, so Equip
  // can follow without a new selection.
  Tap(CellAt(1).Owner());
  Tap("Preview/Root/Unequip");
  EXPECT_EQ(Text("Counters/Equipped/Text"), "2/3");
  Tap("Preview/Root/Equip");
  EXPECT_EQ(Text("Counters/Equipped/Text"), "3/3");
}

TEST_F(InventoryTest, TheGridIsMadeARowAFrameInSlotOrder) {
  for (const char* id : {"c1", "c2", "c3"}) Add(id);
  // Created directly because Open returns with the grid already complete, and the state after a
  // single frame would be missed.
  ASSERT_NE(ostrel::PopupManager::Create("templates/inventory/inventory_popup.yaml"), nullptr);
  Frames(1);
  engine::SceneObject& content = Find("InventoryPopup/Panel/Grid/Viewport/Content");
  EXPECT_EQ(content.ChildCount(), 6u) << "the first row at once";
  // The counter goes by the slot data, not by the cells: 3/60 is already right while only 6 cells
  // exist.
  EXPECT_EQ(Text("Counters/Slots/Text"), "3/60");
  // Sixty cells at 6 a frame need ten frames, which this wait covers with room to spare.
  Seconds(0.5);
  ASSERT_EQ(content.ChildCount(), 60u);
  for (size_t i = 0; i < content.ChildCount(); ++i) EXPECT_EQ(content.Child(i)->Name(), "Slot" + std::to_string(i));
}

TEST_F(InventoryTest, EquipBestTakesTheThreeStrongestAndSortsTheRest) {
  for (const char* id : {"c1", "e4", "c2", "l8", "c3"}) Add(id);
  Open();
  // The first three cells hold c1, e4 and c2, equipped as they were added. With the places
  // emptied, Equip Best has to choose among all five pets.
  for (int i = 0; i < 3; ++i) {
    Tap(CellAt(i).Owner());
    Tap("Preview/Root/Unequip");
  }
  ASSERT_EQ(DataPet::EquippedCount(), 0);
  Tap("Panel/EquipBest");
  // The three strongest come first, the other two follow by falling strength, and the sixth slot
  // is empty.
  EXPECT_EQ(GridIds(), (std::vector<std::string>{"l8", "e4", "c3", "c2", "c1", "-"}));
  EXPECT_EQ(Text("Counters/Equipped/Text"), "3/3");
  for (int i = 0; i < 5; ++i) EXPECT_EQ(CellAt(i).Owner().Find("Equipped")->ActiveSelf(), i < 3) << i;
  // Sorting moves pets between slots; the cells keep their names and their order.
  EXPECT_EQ(CellAt(0).Owner().Name(), "Slot0");
}

TEST_F(InventoryTest, DeleteAsksAboutAndDeletesThePetThePreviewShows) {
  // These three take the equip places, so the spare is only stored at first, and c3, the weakest
  // of them, makes way for it below.
  for (const char* id : {"l8", "e4", "c3"}) Add(id);
  std::string spare = Add("c2");
  Open();
  Tap(CellOf(spare).Owner());
  // Equipping the spare displaces the weakest equipped pet into the spare's old cell.
  Tap("Preview/Root/Equip");
  ASSERT_TRUE(DataPet::IsEquipped(spare));
  // The preview keeps to the UUID, although the spare's old cell now holds the displaced c3.
  EXPECT_EQ(Preview().PetUUID(), spare);
  Tap("Panel/Delete");
  Seconds(0.6);
  EXPECT_EQ(Text("ConfirmPet/Panel/Name"), "Pet c2");
  EXPECT_EQ(Text("ConfirmPet/Panel/Title"), "DELETE PET?");
  // Whatever the grid does while the question is open, the answer is about the pet it named.
  Tap("Panel/EquipBest");
  Tap("ConfirmPet/Panel/Yes");
  Seconds(0.6);
  EXPECT_FALSE(DataPet::IsPetValid(spare));
  EXPECT_EQ(DataPet::GetAll().size(), 3u);
  EXPECT_EQ(Text("Counters/Slots/Text"), "3/60");
  // With its pet gone the preview empties, and Delete hides because outside delete mode it needs a
  // selected pet.
  EXPECT_FALSE(Shown("Preview/Root"));
  EXPECT_FALSE(Shown("Panel/Delete"));
}

TEST_F(InventoryTest, ALockedPetIsNotDeletedThroughTheQuestion) {
  std::string pet = Add("c1");
  DataPet::GetSingle(pet)->SetLock(true);
  Open();
  // The lock does not keep the question from opening; the refusal comes once Yes is pressed.
  Tap("Panel/Delete");
  Seconds(0.6);
  Tap("ConfirmPet/Panel/Yes");
  Seconds(0.6);
  EXPECT_TRUE(DataPet::IsPetValid(pet));
  EXPECT_EQ(Toast(), GameConstants::MsgCannotDeleteLockedPet);
  // No keeps it too, without a message.
  Tap("Panel/Delete");
  Seconds(0.6);
  Tap("ConfirmPet/Panel/No");
  Seconds(0.6);
  EXPECT_TRUE(DataPet::IsPetValid(pet));
  // Only the inventory popup is left, so the question has closed.
  EXPECT_EQ(ostrel::PopupManager::Count(), 1);
}

TEST_F(InventoryTest, AMassDeleteTakesEveryUnlockedPetAndKeepsTheLockedOnes) {
  std::vector<std::string> pets;
  for (const char* id : {"l8", "e4", "c3", "c2", "c1"}) pets.push_back(Add(id));
  DataPet::GetSingle(pets[1])->SetLock(true);  // equipped and locked
  DataPet::GetSingle(pets[4])->SetLock(true);
  Open();
  Tap(CellAt(10).Owner());  // an empty cell is selected: Delete must still appear in delete mode
  EXPECT_FALSE(Shown("Panel/Delete"));
  // 0.6 s is past the 0.5 s a press must last to switch delete mode on.
  Hold(CellAt(3).Owner(), 0.6);
  EXPECT_TRUE(Shown("Panel/Delete"));
  Tap("Panel/Delete");
  EXPECT_EQ(ostrel::PopupManager::Count(), 1);  // no question
  // l8, c3 and c2 go. Of the three equipped pets only the locked e4 stays, hence 1/3 below; c1 is
  // the other survivor.
  EXPECT_EQ(DataPet::GetAll().size(), 2u);
  EXPECT_TRUE(DataPet::IsPetValid(pets[1]));
  EXPECT_TRUE(DataPet::IsPetValid(pets[4]));
  EXPECT_EQ(Text("Counters/Slots/Text"), "2/60");
  EXPECT_EQ(Text("Counters/Equipped/Text"), "1/3");
  EXPECT_FALSE(Inventory_Static::IsDeleteMode().value());
  // No mark may be left behind, not even on the cells that hold the two locked pets.
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(CellAt(i).Owner().Find("Delete")->ActiveSelf()) << i;
}

TEST_F(InventoryTest, MarksDoNotSurviveClosingThePopup) {
  Add("c1");
  Add("c2");
  Open();
  Hold(CellAt(0).Owner(), 0.6);
  // The mode is static state that does not belong to one popup object, so without a reset it would
  // still be on when the popup opens again.
  ASSERT_TRUE(Inventory_Static::IsDeleteMode().value());
  Back();
  Open();
  EXPECT_FALSE(Inventory_Static::IsDeleteMode().value());
  EXPECT_FALSE(CellAt(0).Owner().Find("Delete")->ActiveSelf());
  Tap("Panel/Delete");
  Seconds(0.6);
  EXPECT_EQ(ostrel::PopupManager::Count(), 2);  // the question, not a mass delete
  EXPECT_EQ(DataPet::GetAll().size(), 2u);
}

TEST_F(InventoryTest, OpeningClearsTheNewPetBadgeAndOnlyAPlayersCloseAsksForABreak) {
  // The test shares ownership of the fake, so its list of requests can still be read after the
  // runtime is gone.
  auto ads = std::make_shared<FakeAdsMediation>();
  ads->interstitialDue = true;
  AdsHelper::SetMediation(ads);
  engine::SceneObject& button =
      engine::ContentLoader::Instantiate("templates/inventory/inventory_button.yaml", runtime->FindObject("UI"));
  Add("c1");
  Frames(1);
  EXPECT_TRUE(button.Find("Badge")->ActiveSelf());
  Tap(button);
  Seconds(0.6);
  EXPECT_FALSE(button.Find("Badge")->ActiveSelf());
  EXPECT_FALSE(DataInventory::NotifyNewPet().value());
  Back();
  EXPECT_EQ(ads->interstitials, (std::vector<std::string>{"UI_Popup_Inventory_Close"}));
  // With the popup closed, a new pet turns the badge back on at once.
  Add("c2");
  EXPECT_TRUE(button.Find("Badge")->ActiveSelf());
  // Torn down with the engine, the popup asks for nothing.
  Open();
  runtime.reset();
  // Still the single request that Back made.
  EXPECT_EQ(ads->interstitials.size(), 1u);
}

}  // namespace
}  // namespace game::test
