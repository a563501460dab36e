/*
 * Pairs each slot record of DataInventory with a grid cell in _dict and keeps the cells' order and
 * the counters in step with the data. OnAwake subscribes before OnStart posts the first selection,
 * so the panel's own handler receives it and fills _selectedUUID. The deleting and equipping
 * methods share one path: change the records, sort, post the refresh event, then update the texts
 * and reorder the cells. Cells are found by record address, so the lookup does not depend on the
 * order of _dict.
 */
#include "game/collections/inventory/inventory_pet.h"

#include <fmt/format.h>

#include "engine/content/content_loader.h"
#include "engine/scene/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/presentation/toast/ui_notification_text.h"
#include "game/collections/inventory/inventory_slot_pet_item.h"
#include "game/collections/inventory/inventory_static.h"
#include "game/collections/shops/ui_popup_confirm.h"
#include "game/foundation/game_constants.h"

namespace game {

VANTER_TYPE(game::Inventory_Pet, "Game.Inventory_Pet", engine::Behaviour);

namespace {
constexpr const char* kDeleteTitle = "DELETE PET?";
constexpr const char* kDeleteDescription = "Do you want to delete pet?";

std::string SlotName(size_t index) {
  return fmt::format("Slot{}", index);
}
}  // namespace

void Inventory_Pet::Describe(engine::Fields<Inventory_Pet>& fields) {
  fields.Add("_content", &Inventory_Pet::_content)
      .Add("_txtEquipped", &Inventory_Pet::_txtEquipped)
      .Add("_txtSlotCount", &Inventory_Pet::_txtSlotCount)
      .Add("_itemPrefab", &Inventory_Pet::_itemPrefab)
      .Add("_btnEquipBest", &Inventory_Pet::_btnEquipBest)
      .Add("_btnDelete", &Inventory_Pet::_btnDelete);
}

// Each bus subscription here has its counterpart in OnDestroy. Add or remove them in pairs, or the
// bus would be left with a handler of a destroyed panel.
void Inventory_Pet::OnAwake() {
  ostrel::StaticBus<Event_Inventory_Slot_Pet_Selected>::Subscribe(this, &Inventory_Pet::StaticBus_Slot_Pet_Selected);
  ostrel::StaticBus<Event_Inventory_Pet_Updated>::Subscribe(this, &Inventory_Pet::StaticBus_Inventory_Pet_Updated);
  ostrel::StaticBus<Event_Pet_Equipped>::Subscribe(this, &Inventory_Pet::StaticBus_Pet_Equipped);
  ostrel::StaticBus<Event_pet_Unequipped>::Subscribe(this, &Inventory_Pet::StaticBus_Pet_Unequipped);
  ostrel::StaticBus<Event_Inventory_TryEquipBest>::Subscribe(this, &Inventory_Pet::StaticBus_TryEquipBest);
  ostrel::StaticBus<Event_Inventory_DeleteMode_Toggle>::Subscribe(this, &Inventory_Pet::StaticBus_DeleteMode_Toggle);
  if (engine::Button* b = _btnEquipBest.Get()) b->onClick.AddListener(this, &Inventory_Pet::ButtonEquipBest_OnClick);
  if (engine::Button* b = _btnDelete.Get()) b->onClick.AddListener(this, &Inventory_Pet::ButtonDelete_OnClick);
  Inventory_Static::Clean();
}

void Inventory_Pet::OnDestroy() {
  ostrel::StaticBus<Event_Inventory_Slot_Pet_Selected>::Unsubscribe(this, &Inventory_Pet::StaticBus_Slot_Pet_Selected);
  ostrel::StaticBus<Event_Inventory_Pet_Updated>::Unsubscribe(this, &Inventory_Pet::StaticBus_Inventory_Pet_Updated);
  ostrel::StaticBus<Event_Pet_Equipped>::Unsubscribe(this, &Inventory_Pet::StaticBus_Pet_Equipped);
  ostrel::StaticBus<Event_pet_Unequipped>::Unsubscribe(this, &Inventory_Pet::StaticBus_Pet_Unequipped);
  ostrel::StaticBus<Event_Inventory_TryEquipBest>::Unsubscribe(this, &Inventory_Pet::StaticBus_TryEquipBest);
  ostrel::StaticBus<Event_Inventory_DeleteMode_Toggle>::Unsubscribe(this, &Inventory_Pet::StaticBus_DeleteMode_Toggle);
}

void Inventory_Pet::OnStart() {
  // Sorted before any cell exists, because the first row and the first selection are taken from
  // the slot order of this moment.
  DataInventory::SortNonEquippedPets();
  Initialize();
  UpdateText();
}

namespace {
constexpr size_t kCellsPerFrame = 6;  // a row of the grid
}  // namespace

void Inventory_Pet::Initialize() {
  engine::Transform* content = _content.Get();
  if (!content || _itemPrefab.empty()) {
    engine::Log::Error("{}: Inventory_Pet needs _content and _itemPrefab", Owner().Path());
    return;
  }
  _making = MakeCells(kCellsPerFrame);
  _madeInFrame = engine::Engine().GetTime().frameCount;
  // On a fresh grid this is the cell of slot 0. With no slots, null is posted and the selection is
  // cleared.
  Inventory_Slot_Pet_Item* first = _dict.empty() ? nullptr : _dict.front().second.Get();
  ostrel::StaticBus<Event_Inventory_Slot_Pet_Selected>::Post(Event_Inventory_Slot_Pet_Selected(first));
}

void Inventory_Pet::OnUpdate() {
  // Not in the frame that started it: that one already made its row.
  if (_making && engine::Engine().GetTime().frameCount != _madeInFrame) _making = MakeCells(kCellsPerFrame);
}

// Each call walks the slots from the start and skips those that have a cell, so no position has to
// be kept if the slots are sorted between two frames. With 14 slots and 6 a call, the calls make
// 6, 6 and 2 cells, and the third returns false. With 12 slots the second call already returns
// false.
bool Inventory_Pet::MakeCells(size_t count) {
  engine::Transform* content = _content.Get();
  if (!content) return false;
  const std::vector<SlotPet>& slots = DataInventory::SlotPets();
  size_t made = 0;
  for (size_t i = 0; i < slots.size(); ++i) {
    if (CellOf(slots[i].get())) continue;
    // Tested only when another missing slot turns up, so true means that there is work left.
    if (made == count) return true;
    engine::SceneObject& object = engine::ContentLoader::Instantiate(_itemPrefab, &content->Owner());
    auto* cell = object.GetComponent<Inventory_Slot_Pet_Item>();
    if (!cell) {
      engine::Log::Error("{}: the cell template has no Inventory_Slot_Pet_Item", _itemPrefab);
      engine::Engine().Destroy(object);
      // False also ends the making; otherwise OnUpdate would instantiate the same unusable
      // template again in every frame.
      return false;
    }
    object.SetName(SlotName(i));
    cell->Init(slots[i]);
    _dict.emplace_back(slots[i], engine::Ref<Inventory_Slot_Pet_Item>(cell));
    ++made;
  }
  ReorderSlotsUI();  // every slot has its cell: each at its place, named by it
  return false;
}

// A linear search by address: a record keeps its cell wherever it stands in the slot list.
Inventory_Slot_Pet_Item* Inventory_Pet::CellOf(const Inventory_Slot_Data_Pet* slot) const {
  for (const auto& [record, cell] : _dict)
    if (record.get() == slot) return cell.Get();
  return nullptr;
}

void Inventory_Pet::UpdateText() {
  if (engine::Text* t = _txtEquipped.Get())
    t->SetText(fmt::format("{}/{}", DataPet::EquippedCount(), FactoryPet::MaxEquipStack()));
  if (engine::Text* t = _txtSlotCount.Get())
    t->SetText(fmt::format("{}/{}", DataInventory::PetSlotCount(), FactoryInventory::MaxPetSlotStack()));
}

// May run while the grid is half made: slots without a cell are passed over, and MakeCells calls
// this again after the last one.
void Inventory_Pet::ReorderSlotsUI() {
  const std::vector<SlotPet>& slots = DataInventory::SlotPets();
  for (size_t i = 0; i < slots.size(); ++i) {
    Inventory_Slot_Pet_Item* cell = CellOf(slots[i].get());
    if (!cell) continue;
    // Going upwards matters: cells placed earlier stay put, as moving a cell up to place i shifts
    // only those from i on.
    cell->Owner().SetSiblingIndex(static_cast<int>(i));
    cell->Owner().SetName(SlotName(i));  // named by grid position, for the debug tree and the driver
  }
}

void Inventory_Pet::UpdateButton() {
  bool show = Inventory_Static::IsDeleteMode().value() || DataPet::IsPetValid(_selectedUUID);
  if (engine::Button* b = _btnDelete.Get()) b->Owner().SetActive(show);
}

// Scans the marks on the slots, whereas UpdateButton reads the shared IsDeleteMode flag. The flag
// decides whether Delete is visible, the marks decide what a press does.
bool Inventory_Pet::IsInDeleteMode() const {
  for (const SlotPet& slot : DataInventory::SlotPets())
    if (slot->IsMarkedForDelete.value()) return true;
  return false;
}

// The order of steps counts: the sort follows the change of the equipped pets, and the first slot
// is picked from the sorted list.
void Inventory_Pet::ButtonEquipBest_OnClick() {
  DataPet::EquipTopBestPets();
  DataInventory::SortNonEquippedPets();
  Inventory_Static::PickFirstSlotPet();
  ostrel::StaticBus<Event_Inventory_Slot_Pet_UpdateEquipped>::Post(nullptr);
  UpdateText();
  ReorderSlotsUI();
}

void Inventory_Pet::ButtonDelete_OnClick() {
  // Marks take precedence over the selected pet, and this branch asks no question.
  if (IsInDeleteMode()) {
    DeleteAllMarkedPets();
    return;
  }
  if (!DataPet::IsPetValid(_selectedUUID)) return;
  UIPopupConfirm_Pet* confirm = FactoryPet::GetConfirm();
  if (!confirm) return;
  // The question is about this pet, whatever the selection or the grid does while it is open.
  std::string uuid = _selectedUUID;
  // The answer may come after the panel is gone, so both callbacks hold a testable reference and
  // then do nothing.
  engine::Ref<Inventory_Pet> self(this);
  Confirm_Pet_Info info;
  info.Title = kDeleteTitle;
  info.Description = kDeleteDescription;
  info.PetConfig = FactoryPet::GetByUUID(uuid);
  info.OnConfirm = [self, uuid] {
    if (Inventory_Pet* panel = self.Get()) panel->OnConfirmDelete(uuid);
  };
  info.OnRefuse = [self] {
    if (Inventory_Pet* panel = self.Get()) panel->OnRefuseDelete();
  };
  info.IsAds = false;
  info.UseCurrency = false;
  confirm->Construct(std::move(info));
}

void Inventory_Pet::OnConfirmDelete(const std::string& uuid) {
  // Looked up again because the pet may have been deleted or locked while the question was open.
  Pet_Data_Single* pet = DataPet::GetSingle(uuid);
  if (!pet) return;
  if (pet->IsLocked()) {
    ostrel::UINotificationText::Push(GameConstants::MsgCannotDeleteLockedPet);
    return;
  }
  DataPet::DeletePet(uuid);
  DataInventory::RemoveAndSwapBack(uuid);
  DataInventory::SortNonEquippedPets();
  ostrel::StaticBus<Event_Inventory_Slot_Pet_UpdateEquipped>::Post(nullptr);
  UpdateText();
  // If the deleted pet was the selected one, _selectedUUID no longer names a valid pet, and the
  // button hides unless delete mode is on.
  UpdateButton();
  ReorderSlotsUI();
}

// Works in three passes: collect, delete, unmark. Of three marked cells, one empty, one with a
// locked pet and one with an unlocked pet, only the last loses its pet, but all three lose their
// marks.
void Inventory_Pet::DeleteAllMarkedPets() {
  // Lowered first, so that handlers running during the deletions already find delete mode off.
  Inventory_Static::IsDeleteMode().value(false);
  // Copies of the UUIDs, because removing a pet can change what the slots hold; deleting within
  // the loop over the cells would alter the data it is reading.
  std::vector<std::string> doomed;
  for (const auto& [slot, cell] : _dict) {
    if (!slot->IsMarkedForDelete.value() || slot->IsEmpty()) continue;
    const Pet_Data_Single* pet = DataPet::GetSingle(slot->PetUUID.value());
    if (pet && !pet->IsLocked()) doomed.push_back(slot->PetUUID.value());
  }
  for (const std::string& uuid : doomed) {
    DataPet::DeletePet(uuid);
    DataInventory::RemoveAndSwapBack(uuid);
  }
  for (const auto& [slot, cell] : _dict) {
    slot->IsMarkedForDelete.value(false);
    // Posted for every cell, marked or not, since the removals may have changed slots that were
    // not marked.
    ostrel::StaticBus<Event_Inventory_Slot_Pet_Updated>::Post(Event_Inventory_Slot_Pet_Updated(slot.get()));
  }
  DataInventory::SortNonEquippedPets();
  ostrel::StaticBus<Event_Inventory_Slot_Pet_UpdateEquipped>::Post(nullptr);
  UpdateText();
  ReorderSlotsUI();
  // Posted last: this panel's own handler answers it with UpdateButton, which then sees the final
  // records.
  ostrel::StaticBus<Event_Inventory_DeleteMode_Toggle>::Post(Event_Inventory_DeleteMode_Toggle());
}

// A null event, a null cell and a cell without data all clear the selection. The UUID is copied,
// so it stays with the pet when the cell is given another.
void Inventory_Pet::StaticBus_Slot_Pet_Selected(const Event_Inventory_Slot_Pet_Selected* e) {
  Inventory_Slot_Pet_Item* cell = e ? e->Slot : nullptr;
  _selectedUUID = cell && cell->Data() ? cell->Data()->PetUUID.value() : GameConstants::Empty;
  UpdateButton();
}

void Inventory_Pet::StaticBus_Inventory_Pet_Updated(const Event_Inventory_Pet_Updated*) {
  ReorderSlotsUI();
  // An unequip announces its place before the equipped count drops; this record comes after both.
  UpdateText();
}

void Inventory_Pet::StaticBus_Pet_Equipped(const Event_Pet_Equipped*) {
  UpdateText();
}

void Inventory_Pet::StaticBus_Pet_Unequipped(const Event_pet_Unequipped*) {
  UpdateText();
}

// Takes the same path as the button. The preview posts this event after a craft, so the team, the
// grid order and the counters are renewed together.
void Inventory_Pet::StaticBus_TryEquipBest(const Event_Inventory_TryEquipBest*) {
  ButtonEquipBest_OnClick();
}

void Inventory_Pet::StaticBus_DeleteMode_Toggle(const Event_Inventory_DeleteMode_Toggle*) {
  // A hold can start delete mode while an empty cell is selected; Delete must still be there to press.
  UpdateButton();
}

}  // namespace game
