/*
 * Holds one State struct obtained through ResettableState and fetched again on each access. The
 * accessors hand out references to the live values, so callers read, set and subscribe on the same
 * object.
 */
#include "game/collections/inventory/inventory_static.h"

#include "engine/core/static_state.h"
#include "game/foundation/game_constants.h"
#include "game/foundation/pet_records.h"

namespace game {

namespace {
struct State {
  ostrel::CValue<bool> isDeleteMode{false};
  ostrel::CValue<std::string> selectedUUID{GameConstants::Empty};
};

State& Get() {
  return engine::ResettableState<State>();
}
}  // namespace

ostrel::CValue<bool>& Inventory_Static::IsDeleteMode() {
  return Get().isDeleteMode;
}

ostrel::CValue<std::string>& Inventory_Static::SelectedUUID() {
  return Get().selectedUUID;
}

void Inventory_Static::Clean() {
  IsDeleteMode().value(false);
  SelectedUUID().value(GameConstants::Empty);
  for (const SlotPet& slot : DataInventory::SlotPets()) slot->IsMarkedForDelete.value(false);
}

void Inventory_Static::PickFirstSlotPet() {
  const std::vector<SlotPet>& slots = DataInventory::SlotPets();
  // Only slot 0 is looked at; later slots are not searched when it is free.
  SelectedUUID().value(slots.empty() ? GameConstants::Empty : slots.front()->PetUUID.value());
}

void Inventory_Static::UpdateSelectedPet(const std::string& uuid) {
  SelectedUUID().value(uuid);
}

void Inventory_Static::ToggleDeleteMode() {
  // Changes the value alone. The cells' marks follow only once the caller posts
  // Event_Inventory_DeleteMode_Toggle.
  IsDeleteMode().value(!IsDeleteMode().value());
}

}  // namespace game
