#pragma once
// One cell of the pet inventory grid, bound for its life to one saved slot record. It draws the slot's pet
// (rarity box, icon, coin factor, craft badge, equipped, locked, selected and delete marks) and follows the bus
// to stay current. A click selects the cell, or in delete mode toggles its mark; a press held HoldTime seconds
// on a filled cell switches delete mode. The release that ends such a hold is not also a click, and a press
// that turns into a scroll drag (the pointer lets go of the cell) starts nothing.
//
// The cell keeps no pointer to a pet record: records die with their pet, so each redraw looks the pet up by
// the slot's current UUID, and an empty slot draws empty and ignores pet events.

#include <string>

#include "engine/tween/tween.h"
#include "engine/ui/pointer_events.h"
#include "framework/presentation/button/ui_button_base.h"
#include "game/foundation/events.h"
#include "game/foundation/pet_records.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class Inventory_Slot_Pet_Item : public ostrel::UIButtonBase,
                                public engine::IPointerDownHandler,
                                public engine::IPointerUpHandler,
                                public engine::IPointerExitHandler {
 public:
  static void Describe(engine::Fields<Inventory_Slot_Pet_Item>& fields);
  static constexpr float HoldTime = 0.5f;  ///< Game seconds a press must last to switch delete mode.

  /// The bound slot record; null before Init.
  Inventory_Slot_Data_Pet* Data() const { return _data.get(); }
  /// The kind of the slot's pet; null for an empty slot or a pet that no longer exists.
  Pet_Config* Config() const;
  /// Binds the slot record and draws it.
  void Init(SlotPet data);

  void UpdateGUI();
  void UpdateCraft();
  void UpdateEquipped();
  /// Redraws when the slot's pet record is marked dirty (a craft or a lock), then clears the mark.
  void ForceUpdate();
  void ToggleDeleteMark();

  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;
  void OnPointerExit(engine::PointerEventData& data) override;

 protected:
  void OnCreated() override;
  void Button_OnClick() override;
  void Button_OnHold();
  void OnDestroy() override;

 private:
  bool HasPet() const { return _data && !_data->IsEmpty(); }
  void StopHold();
  void SetSelected(bool selected);
  void SetDeleteMark(bool marked);
  void DrawEmpty();

  void StaticBus_Slot_Pet_Updated(const Event_Inventory_Slot_Pet_Updated* e);
  void StaticBus_Slot_Pet_Selected(const Event_Inventory_Slot_Pet_Selected* e);
  void StaticBus_Slot_Pet_UpdateEquipped(const Event_Inventory_Slot_Pet_UpdateEquipped* e);
  void StaticBus_Pet_Updated(const Event_Pet_Updated* e);
  void StaticBus_DeleteMode_Toggle(const Event_Inventory_DeleteMode_Toggle* e);
  void StaticBus_Pet_Crafted(const Event_Pet_Crafted* e);
  void SelectedUUID_OnChanged(std::string uuid);

  engine::Ref<engine::Image> _imgBox;
  engine::Ref<engine::Image> _petIcon;
  engine::Ref<engine::Image> _craftIcon;
  engine::Ref<engine::SceneObject> _goCoinFactor;
  engine::Ref<engine::Text> _txtCoinFactor;
  engine::Ref<engine::SceneObject> _goEquipped;
  engine::Ref<engine::SceneObject> _goSelected;
  engine::Ref<engine::SceneObject> _goDeleteMark;
  engine::Ref<engine::SceneObject> _goLocked;

  SlotPet _data;  // shared with DataInventory's list, so a record outlives nothing it points at
  engine::Tween _holdTween;
  bool _swallowClick = false;  // the release of a press that switched delete mode
};

}  // namespace game
