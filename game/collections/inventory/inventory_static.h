#pragma once
// The inventory's shared selection and delete-mode state, read and written by the panel, the cells and the
// preview. SelectedUUID names the pet whose cell shows the selection frame; IsDeleteMode is on while a hold has
// put the grid into mass-delete marking. Main thread only; both reset with the engine.

#include <string>

#include "framework/core/c_value.h"

namespace game {

class Inventory_Static {
 public:
  static ostrel::CValue<bool>& IsDeleteMode();
  static ostrel::CValue<std::string>& SelectedUUID();

  /// Delete mode off, no selection, and no slot record marked for delete.
  static void Clean();
  /// Selects the pet of slot 0 (the empty text when that slot is free or the grid has no slots).
  static void PickFirstSlotPet();
  static void UpdateSelectedPet(const std::string& uuid);
  static void ToggleDeleteMode();
};

}  // namespace game
