#pragma once
// The pet inventory panel: one cell per saved slot in slot order (the equipped pets first), the equipped and
// filled-slot counters, Equip Best, and Delete, which asks before deleting the selected pet or, once a hold has
// marked cells, deletes every marked unlocked pet at once. The selection is kept as the pet's UUID, not as a
// cell: equipping, sorting and deleting move pets between cells, and the question and the deletion must stay
// with the pet the preview shows. A cell is a few dozen objects: the grid is made a row a frame, in slot order,
// so opening the inventory never stalls a frame; the first row, and the preview, are there at once.

#include <string>
#include <utility>
#include <vector>

#include "framework/core/mono_cached.h"
#include "game/foundation/events.h"
#include "game/foundation/pet_records.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class Inventory_Slot_Pet_Item;

class Inventory_Pet : public ostrel::MonoCached {
 public:
  static void Describe(engine::Fields<Inventory_Pet>& fields);

  /// Starts making the cells: the first row now, the rest on the next frames.
  void Initialize();
  void UpdateText();
  void UpdateButton();
  void ReorderSlotsUI();
  /// Whether some slot is marked for delete.
  bool IsInDeleteMode() const;
  void DeleteAllMarkedPets();
  void ButtonEquipBest_OnClick();
  void ButtonDelete_OnClick();
  /// Deletes `uuid` unless it is locked (then a toast) or gone (then nothing).
  void OnConfirmDelete(const std::string& uuid);
  void OnRefuseDelete() {}

  /// The UUID of the selected pet; empty when an empty cell or nothing is selected.
  const std::string& SelectedUUID() const { return _selectedUUID; }

 protected:
  void OnAwake() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  /// Makes up to `count` of the missing cells, in slot order; false when none is missing any more.
  bool MakeCells(size_t count);
  /// The cell bound to a slot record; null when none.
  Inventory_Slot_Pet_Item* CellOf(const Inventory_Slot_Data_Pet* slot) const;
  void StaticBus_Slot_Pet_Selected(const Event_Inventory_Slot_Pet_Selected* e);
  void StaticBus_Inventory_Pet_Updated(const Event_Inventory_Pet_Updated* e);
  void StaticBus_Pet_Equipped(const Event_Pet_Equipped* e);
  void StaticBus_Pet_Unequipped(const Event_pet_Unequipped* e);
  void StaticBus_TryEquipBest(const Event_Inventory_TryEquipBest* e);
  void StaticBus_DeleteMode_Toggle(const Event_Inventory_DeleteMode_Toggle* e);

  engine::Ref<engine::Transform> _content;
  engine::Ref<engine::Text> _txtEquipped;
  engine::Ref<engine::Text> _txtSlotCount;
  std::string _itemPrefab;  ///< Cell template path; its root carries an Inventory_Slot_Pet_Item.
  engine::Ref<engine::Button> _btnEquipBest;
  engine::Ref<engine::Button> _btnDelete;

  std::vector<std::pair<SlotPet, engine::Ref<Inventory_Slot_Pet_Item>>> _dict;  // in slot order at creation
  std::string _selectedUUID;
  bool _making = false;  // cells are still being made
  uint64_t _madeInFrame = 0;
};

}  // namespace game
