// The pet preview: what it shows of the selected pet, crafting, and buttons on a pet that has gone.

#include "game/collections/inventory/inventory_pet_preview.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/collections/inventory/inventory_pet.h"
#include "game/collections/inventory/inventory_slot_pet_item.h"
#include "game/foundation/game_constants.h"
#include "game/foundation/pet_records.h"
#include "tests/game/collections/inventory/inventory_fixture.h"

namespace game::test {
namespace {

// Drives the open inventory popup by taps and compares the preview's labels, frames and buttons
// with the pet records behind it. The tests add pets, sometimes change their records directly,
// open the popup, tap a cell to bring its pet into the preview and then press the buttons there.
// Pets are tracked by UUID, because crafting, equipping and deleting change what the cells hold.
// The first three pets added fill the equip places, so the order of adding decides which ones are
// equipped.
TEST_F(InventoryTest, ThePreviewShowsThePetInItsRarityFrame) {
  struct Case {
    const char* id;
    const char* frame;  // of the ordinary frame; empty where the Divine frame shows instead
  };
  for (const Case& c : {Case{"c1", "sprites/panel.svg"}, Case{"uni", "sprites/height_bar.svg"}, Case{"div", ""}}) {
    // The popup is closed at the end of a pass, so the next case opens it afresh with one more pet
    // and has to find its cell again.
    std::string pet = Add(c.id);
    Open();
    Tap(CellOf(pet).Owner());
    EXPECT_EQ(Text("Preview/Root/Name"), std::string("Pet ") + c.id);
    EXPECT_FALSE(Shown("Preview/Hint")) << "under the card, it would show through as the popup fades";
    EXPECT_EQ(Shown("Preview/Root/FrameDivine"), std::string(c.frame).empty()) << c.id;
    // Exactly one of the two frames may show: for div the name is empty, so FrameDivine is
    // expected on and Frame off; for c1 it is the reverse.
    EXPECT_EQ(Shown("Preview/Root/Frame"), !std::string(c.frame).empty()) << c.id;
    if (*c.frame) EXPECT_EQ(Find("Preview/Root/Frame").GetComponent<engine::Image>()->SpritePath(), c.frame);
    Back();
  }
}

TEST_F(InventoryTest, CraftingMergesThreeCopiesAndFreesTheirSlotsAtOnce) {
  std::vector<std::string> copies;
  for (int i = 0; i < 6; ++i) copies.push_back(Add("c2"));
  Add("c1");
  Open();
  Tap(CellOf(copies[5]).Owner());
  EXPECT_EQ(Text("Preview/Root/CraftButton/Label"), "Craft to Big <color=#FFEB04>(6/3)</color>");
  EXPECT_EQ(Text("Preview/Root/Factor/Text"), "x2");
  Tap("Preview/Root/CraftButton");
  EXPECT_EQ(Toast(), GameConstants::MsgCraftSuccessfully);
  // The tapped copy survives, one level up, and two others are used up, so the seven filled slots
  // become 5.
  EXPECT_EQ(DataPet::GetSingle(copies[5])->LvCraft(), 1);
  EXPECT_EQ(Text("Counters/Slots/Text"), "5/60");  // before the game manager's turn
  EXPECT_EQ(Text("Preview/Root/Factor/Text"), "x3");
  EXPECT_TRUE(Shown("Preview/Root/Craft"));
  EXPECT_EQ(Find("Preview/Root/Pet/Icon").GetTransform().LocalScale().x, 1.2f);
  Frames(2);
  // Copies count only at the same craft level: the crafted pet is alone at level 1, hence 1/3,
  // while the three c2 still at level 0 give 3/3 below.
  EXPECT_EQ(Text("Preview/Root/CraftButton/Label"), "Craft to Big <color=#FFEB04>(1/3)</color>");
  // Craft again from another copy: cells emptied by the first craft must not touch the pets they held.
  std::string next;
  // Which copies were used up is not assumed: the loop ends on the last one whose record still
  // exists, apart from the pet already crafted.
  for (const std::string& uuid : copies)
    if (DataPet::IsPetValid(uuid) && uuid != copies[5]) next = uuid;
  Tap(CellOf(next).Owner());
  EXPECT_EQ(Text("Preview/Root/CraftButton/Label"), "Craft to Big <color=#FFEB04>(3/3)</color>");
  Tap("Preview/Root/CraftButton");
  Frames(3);
  // Five pets less two more: the two crafted c2 and the c1 remain.
  EXPECT_EQ(DataInventory::PetSlotCount(), 3);
  EXPECT_EQ(Text("Counters/Slots/Text"), "3/60");
  EXPECT_TRUE(CellOf(next).Owner().Find("Craft")->ActiveSelf());
  EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

TEST_F(InventoryTest, TooFewCopiesOrTheLastLevelCannotCraft) {
  std::vector<std::string> lower;
  for (int i = 0; i < 2; ++i) lower.push_back(Add("c3"));
  std::string crafted = Add("c3");
  std::string top = Add("e4");
  // Calling Craft on a record raises its level without using up copies. That leaves two c3 at
  // level 0, one c3 at level 1 and an e4 raised twice, to the last level.
  DataPet::GetSingle(crafted)->Craft();
  DataPet::GetSingle(top)->Craft();
  DataPet::GetSingle(top)->Craft();
  Open();
  struct Case {
    std::string uuid;
    std::string text;
  };
  for (const Case& c :
       {Case{lower[0], "Craft to Big <color=#FFEB04>(2/3)</color>"},
        Case{crafted, "Craft to Big <color=#FFEB04>(1/3)</color>"}, Case{top, "Maximum size reached"}}) {
    Tap(CellOf(c.uuid).Owner());
    EXPECT_EQ(Text("Preview/Root/CraftButton/Label"), c.text);
    EXPECT_FALSE(Find("Preview/Root/CraftButton").GetComponent<engine::Button>()->Interactable());
    EXPECT_TRUE(Find("Preview/Root/CraftButton").GetComponent<engine::Image>()->Greyscale());
  }
}

TEST_F(InventoryTest, ButtonsOnADeletedPetDoNothing) {
  std::vector<std::string> copies;
  for (int i = 0; i < 4; ++i) copies.push_back(Add("c1"));
  Open();
  Tap(CellOf(copies[3]).Owner());
  ASSERT_EQ(Preview().PetUUID(), copies[3]);
  // Taken while the pet still exists and kept for the direct calls below, when its buttons can no
  // longer be tapped.
  Inventory_Pet_Preview& preview = Preview();
  Tap("Panel/Delete");
  Seconds(0.6);
  Tap("ConfirmPet/Panel/Yes");
  Seconds(0.6);
  ASSERT_FALSE(DataPet::IsPetValid(copies[3]));
  EXPECT_FALSE(Shown("Preview/Root"));
  EXPECT_TRUE(Shown("Preview/Hint"));
  // The buttons are hidden now; pressed from code they still find nothing to do.
  preview.ButtonCraft_OnClick();
  preview.ButtonEquip_OnClick();
  preview.ButtonLock_OnClick();
  Frames(2);
  // Three c1 are left, just enough for a craft, so a craft that went through here would cut the
  // count to 1.
  EXPECT_EQ(DataPet::GetAll().size(), 3u);
  EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

TEST_F(InventoryTest, AFourthPetReplacesTheWeakestByPlainFactorAndLockingSticks) {
  std::string crafted = Add("c1");
  Add("c3");
  Add("e4");
  DataPet::GetSingle(crafted)->Craft();  // stronger than its plain factor, still the one to go
  // The three equip places are full by now, so this pet is only stored until Equip is tapped.
  std::string fourth = Add("c2");
  Open();
  Tap(CellOf(fourth).Owner());
  Tap("Preview/Root/Equip");
  EXPECT_TRUE(DataPet::IsEquipped(fourth));
  EXPECT_FALSE(DataPet::IsEquipped(crafted));
  // The cell is looked up by UUID after the swap: the selection mark has to go with the pet, not
  // stay at a position.
  EXPECT_TRUE(CellOf(fourth).Owner().Find("Selected")->ActiveSelf());
  EXPECT_TRUE(Shown("Preview/Root/Unequip"));
  Tap("Preview/Root/Lock");
  EXPECT_TRUE(DataPet::GetSingle(fourth)->IsLocked());
  EXPECT_TRUE(Shown("Preview/Root/Unlock"));
  Restart();
  EXPECT_TRUE(DataPet::GetSingle(fourth)->IsLocked());
  EXPECT_FALSE(DataPet::GetSingle(fourth)->IsDirty());
}

}  // namespace
}  // namespace game::test
