// The inventory cells through finger input: holds switch delete mode, clicks select or mark, a scroll drag
// starts nothing, and a cell draws whatever its slot's pet is now.

#include "game/collections/inventory/inventory_slot_pet_item.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "game/collections/inventory/inventory_pet.h"
#include "game/collections/inventory/inventory_static.h"
#include "game/foundation/pet_records.h"
#include "tests/game/collections/inventory/inventory_fixture.h"

namespace game::test {
namespace {

int MarkedCount() {
  int n = 0;
  for (const SlotPet& slot : DataInventory::SlotPets()) n += slot->IsMarkedForDelete.value() ? 1 : 0;
  return n;
}

TEST_F(InventoryTest, AHeldPressSwitchesDeleteModeAndItsReleaseIsNoClick) {
  for (const char* id : {"c1", "c2", "c3", "e4"}) Add(id);
  Open();
  struct Case {
    double seconds;
    bool deleteMode;
    int marked;
  };
  // 0.4 s does nothing; 0.5 s marks every filled cell, the held one included (its release would unmark it);
  // a second hold clears them all.
  for (const Case& c : {Case{0.4, false, 0}, Case{0.5, true, 4}, Case{0.5, false, 0}}) {
    Hold(CellAt(4).Owner(), c.seconds);
    Hold(CellAt(0).Owner(), c.seconds);
    EXPECT_EQ(Inventory_Static::IsDeleteMode().value(), c.deleteMode) << c.seconds;
    EXPECT_EQ(MarkedCount(), c.marked) << c.seconds;
    EXPECT_EQ(Shown("Content/Slot0/Delete"), c.marked > 0);
    if (c.deleteMode) Hold(CellAt(4).Owner(), 0.1);  // an empty cell neither marks nor switches
  }
}

TEST_F(InventoryTest, InDeleteModeAClickTogglesOnlyTheMarkAndAnEmptyCellIsSelected) {
  Add("c1");
  Add("c2");
  Open();
  Inventory_Slot_Data_Pet* first = CellAt(0).Data();
  Hold(CellAt(0).Owner(), 0.6);
  ASSERT_EQ(MarkedCount(), 2);
  Tap(CellAt(0).Owner());
  EXPECT_EQ(MarkedCount(), 1);
  EXPECT_FALSE(first->IsMarkedForDelete.value());
  EXPECT_EQ(Panel().SelectedUUID(), DataInventory::SlotPets()[0]->PetUUID.value());  // unchanged by the marking
  Tap(CellAt(10).Owner());
  EXPECT_TRUE(Shown("Content/Slot10/Selected"));
  EXPECT_FALSE(Shown("Content/Slot0/Selected"));
  EXPECT_EQ(Panel().SelectedUUID(), "");
}

TEST_F(InventoryTest, AScrollDragCancelsTheHold) {
  for (int i = 0; i < 30; ++i) Add(i % 2 ? "c1" : "c2");
  Open();
  // The finger rests on the grid well past the hold time once the drag has begun.
  Drag(CellAt(7).Owner(), {0, 80}, 1);
  EXPECT_FALSE(Inventory_Static::IsDeleteMode().value());
  EXPECT_EQ(MarkedCount(), 0);
}

TEST_F(InventoryTest, ACellDrawsTheSlotsPetAsItIsNow) {
  std::string a = Add("c1");
  Add("c1");
  Add("c1");
  std::string gone = Add("e4");
  // A slot that names a pet record which no longer exists draws empty.
  DataPet::RemoveSingle(gone);
  Open();
  Inventory_Slot_Pet_Item& stale = CellOf(gone);
  EXPECT_EQ(stale.Config(), nullptr);
  EXPECT_EQ(stale.Owner().Find("Icon")->ActiveSelf(), false);
  EXPECT_EQ(stale.GetComponent<engine::Image>()->SpritePath(), kEmptyFrame);
  EXPECT_EQ(CellOf(a).GetComponent<engine::Image>()->SpritePath(), "sprites/panel.svg");
  // Locking in the preview shows the cell's padlock at once; a craft shows its badge and empties the others.
  Tap(CellOf(a).Owner());
  Tap("Preview/Root/Lock");
  EXPECT_TRUE(CellOf(a).Owner().Find("Locked")->ActiveSelf());
  Tap("Preview/Root/CraftButton");
  EXPECT_TRUE(CellOf(a).Owner().Find("Craft")->ActiveSelf());
  EXPECT_EQ(DataInventory::PetSlotCount(), 2);  // the crafted pet and the stale slot
  EXPECT_FALSE(stale.Owner().Find("Craft")->ActiveSelf());
}

TEST_F(InventoryTest, SlotsReadBackFromTheSaveStillRedrawTheirCells) {
  for (const char* id : {"c1", "c2", "c3"}) Add(id);  // the equip places full: a new pet moves nothing
  Restart();
  Open();
  // Adding writes the UUID into a free slot and posts nothing itself: only the slot record announces it.
  std::string added = Add("e4");
  Inventory_Slot_Pet_Item& cell = CellOf(added);
  EXPECT_NE(cell.Config(), nullptr);
  EXPECT_TRUE(cell.Owner().Find("Icon")->ActiveSelf());
  EXPECT_EQ(cell.GetComponent<engine::Image>()->SpritePath(), "sprites/panel_inset.svg");
  EXPECT_EQ(&cell, &CellAt(3));
  EXPECT_EQ(CellAt(4).GetComponent<engine::Image>()->SpritePath(), kEmptyFrame);
}

}  // namespace
}  // namespace game::test
