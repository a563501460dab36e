/*
 * Each cell pulls its picture from the records instead of being handed one: events only say that
 * something changed, and the handler looks the pet up again through the slot's UUID. UpdateGUI is
 * the full redraw, while UpdateCraft, UpdateEquipped and the mark setters redraw single parts.
 * Pointer input runs beside this: a press starts a delayed call, release or exit kills it, and if
 * it fires first it flips the delete mode in Inventory_Static and posts the toggle that the cells
 * answer. Selection arrives two ways, by the clicked cell in a bus event and by UUID through the
 * shared value.
 */
#include "game/collections/inventory/inventory_slot_pet_item.h"

#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/collections/inventory/inventory_static.h"
#include "game/foundation/model_thumbnails.h"
#include "game/foundation/rarity.h"

namespace game {

VANTER_TYPE(game::Inventory_Slot_Pet_Item, "Game.Inventory_Slot_Pet_Item", ostrel::UIButtonBase);

namespace {
void Show(const engine::Ref<engine::SceneObject>& object, bool visible) {
  if (engine::SceneObject* o = object.Get()) o->SetActive(visible);
}
void ShowImage(const engine::Ref<engine::Image>& image, bool visible) {
  if (engine::Image* i = image.Get()) i->Owner().SetActive(visible);
}
// An empty sprite name leaves the present frame in place.
void SetFrame(const engine::Ref<engine::Image>& image, const std::string& sprite) {
  if (engine::Image* i = image.Get(); i && !sprite.empty()) i->SetSprite(sprite);
}
}  // namespace

void Inventory_Slot_Pet_Item::Describe(engine::Fields<Inventory_Slot_Pet_Item>& fields) {
  fields.Add("_imgBox", &Inventory_Slot_Pet_Item::_imgBox)
      .Add("_petIcon", &Inventory_Slot_Pet_Item::_petIcon)
      .Add("_craftIcon", &Inventory_Slot_Pet_Item::_craftIcon)
      .Add("_goCoinFactor", &Inventory_Slot_Pet_Item::_goCoinFactor)
      .Add("_txtCoinFactor", &Inventory_Slot_Pet_Item::_txtCoinFactor)
      .Add("_goEquipped", &Inventory_Slot_Pet_Item::_goEquipped)
      .Add("_goSelected", &Inventory_Slot_Pet_Item::_goSelected)
      .Add("_goDeleteMark", &Inventory_Slot_Pet_Item::_goDeleteMark)
      .Add("_goLocked", &Inventory_Slot_Pet_Item::_goLocked);
}

void Inventory_Slot_Pet_Item::OnCreated() {
  UIButtonBase::OnCreated();
  // These handlers can run while _data is still null, so those that read the slot test it or
  // HasPet first. Each subscription here needs its matching removal in OnDestroy.
  ostrel::StaticBus<Event_Inventory_Slot_Pet_Updated>::Subscribe(this,
                                                                 &Inventory_Slot_Pet_Item::StaticBus_Slot_Pet_Updated);
  ostrel::StaticBus<Event_Inventory_Slot_Pet_Selected>::Subscribe(
      this, &Inventory_Slot_Pet_Item::StaticBus_Slot_Pet_Selected);
  ostrel::StaticBus<Event_Inventory_Slot_Pet_UpdateEquipped>::Subscribe(
      this, &Inventory_Slot_Pet_Item::StaticBus_Slot_Pet_UpdateEquipped);
  ostrel::StaticBus<Event_Pet_Updated>::Subscribe(this, &Inventory_Slot_Pet_Item::StaticBus_Pet_Updated);
  ostrel::StaticBus<Event_Inventory_DeleteMode_Toggle>::Subscribe(
      this, &Inventory_Slot_Pet_Item::StaticBus_DeleteMode_Toggle);
  ostrel::StaticBus<Event_Pet_Crafted>::Subscribe(this, &Inventory_Slot_Pet_Item::StaticBus_Pet_Crafted);
  Inventory_Static::SelectedUUID().eventValueChanged.Add(this, &Inventory_Slot_Pet_Item::SelectedUUID_OnChanged);
}

void Inventory_Slot_Pet_Item::OnDestroy() {
  StopHold();
  ostrel::StaticBus<Event_Inventory_Slot_Pet_Updated>::Unsubscribe(
      this, &Inventory_Slot_Pet_Item::StaticBus_Slot_Pet_Updated);
  ostrel::StaticBus<Event_Inventory_Slot_Pet_Selected>::Unsubscribe(
      this, &Inventory_Slot_Pet_Item::StaticBus_Slot_Pet_Selected);
  ostrel::StaticBus<Event_Inventory_Slot_Pet_UpdateEquipped>::Unsubscribe(
      this, &Inventory_Slot_Pet_Item::StaticBus_Slot_Pet_UpdateEquipped);
  ostrel::StaticBus<Event_Pet_Updated>::Unsubscribe(this, &Inventory_Slot_Pet_Item::StaticBus_Pet_Updated);
  ostrel::StaticBus<Event_Inventory_DeleteMode_Toggle>::Unsubscribe(
      this, &Inventory_Slot_Pet_Item::StaticBus_DeleteMode_Toggle);
  ostrel::StaticBus<Event_Pet_Crafted>::Unsubscribe(this, &Inventory_Slot_Pet_Item::StaticBus_Pet_Crafted);
  Inventory_Static::SelectedUUID().eventValueChanged.Remove(this, &Inventory_Slot_Pet_Item::SelectedUUID_OnChanged);
}

Pet_Config* Inventory_Slot_Pet_Item::Config() const {
  return HasPet() ? FactoryPet::GetByUUID(_data->PetUUID.value()) : nullptr;
}

void Inventory_Slot_Pet_Item::Init(SlotPet data) {
  _data = std::move(data);
  UpdateGUI();
}

void Inventory_Slot_Pet_Item::UpdateGUI() {
  // Comes before the early return because DrawEmpty does not touch the craft badge; UpdateCraft
  // hides it itself when there is no pet.
  UpdateCraft();
  Pet_Data_Single* record = HasPet() ? DataPet::GetSingle(_data->PetUUID.value()) : nullptr;
  // A missing record and an unknown pet kind both end as a null config, so either one draws as an
  // empty slot.
  Pet_Config* config = record ? FactoryPet::Get(record->ID()) : nullptr;
  if (!config) {
    DrawEmpty();
    return;
  }
  SetFrame(_imgBox, FactoryRarity::Get(config->RarityType).Frame);
  if (engine::Image* icon = _petIcon.Get()) {
    ModelThumbnails::Apply(*icon, config->Thumbnail, config->AssetReference.path);
    icon->Owner().SetActive(true);
  }
  Show(_goCoinFactor, true);
  if (engine::Text* text = _txtCoinFactor.Get()) text->SetText(config->CoinFactorWithCraft(record->LvCraft()));
  Show(_goLocked, record->IsLocked());
  UpdateEquipped();
}

void Inventory_Slot_Pet_Item::DrawEmpty() {
  SetFrame(_imgBox, FactoryRarity::Default().Frame);
  ShowImage(_petIcon, false);
  Show(_goCoinFactor, false);
  Show(_goEquipped, false);
  Show(_goDeleteMark, false);
  Show(_goLocked, false);
}

void Inventory_Slot_Pet_Item::UpdateCraft() {
  Pet_Data_Single* record = HasPet() ? DataPet::GetSingle(_data->PetUUID.value()) : nullptr;
  const std::vector<Pet_Craft_Info>& crafts = FactoryPet::Crafts();
  // Both guards protect the row below: level 0 would turn into a huge index in the cast, and an
  // empty table would wrap size() - 1.
  if (!record || record->LvCraft() <= 0 || crafts.empty()) {
    ShowImage(_craftIcon, false);
    return;
  }
  // Craft level 1 uses row 0, and levels past the table keep its last badge: with 3 rows, level 5
  // gives min(4, 2) = 2.
  size_t row = std::min(static_cast<size_t>(record->LvCraft() - 1), crafts.size() - 1);
  if (engine::Image* badge = _craftIcon.Get()) {
    if (!crafts[row].Icon.empty()) badge->SetSprite(crafts[row].Icon);
    badge->Owner().SetActive(true);
  }
}

void Inventory_Slot_Pet_Item::UpdateEquipped() {
  Show(_goEquipped, HasPet() && DataPet::IsEquipped(_data->PetUUID.value()));
}

void Inventory_Slot_Pet_Item::ForceUpdate() {
  if (!HasPet()) return;
  Pet_Data_Single* record = DataPet::GetSingle(_data->PetUUID.value());
  // A craft event reaches every cell, so the dirty mark limits the redraw to cells whose record
  // really changed.
  if (!record || !record->IsDirty()) return;
  UpdateGUI();
  record->IsDirty(false);
}

void Inventory_Slot_Pet_Item::SetSelected(bool selected) {
  Show(_goSelected, selected);
}

void Inventory_Slot_Pet_Item::SetDeleteMark(bool marked) {
  // The slot record holds the mark and the scene object only shows it. A cell with no record
  // changes the picture alone.
  if (_data) _data->IsMarkedForDelete.value(marked);
  Show(_goDeleteMark, marked);
}

void Inventory_Slot_Pet_Item::ToggleDeleteMark() {
  if (_data) SetDeleteMark(!_data->IsMarkedForDelete.value());
}

void Inventory_Slot_Pet_Item::Button_OnClick() {
  // Uses up the one click that follows a hold; the next click acts as usual.
  if (_swallowClick) {
    _swallowClick = false;
    return;
  }
  // An empty cell in delete mode falls through and is selected like any other click.
  if (Inventory_Static::IsDeleteMode().value() && HasPet()) {
    ToggleDeleteMark();
    return;
  }
  ostrel::StaticBus<Event_Inventory_Slot_Pet_Selected>::Post(Event_Inventory_Slot_Pet_Selected(this));
}

void Inventory_Slot_Pet_Item::OnPointerDown(engine::PointerEventData&) {
  // A hold whose pointer left the cell may never get its click, so a leftover flag is cleared
  // here; otherwise it would eat this press's click.
  _swallowClick = false;
  // Ends any earlier timer, so that two presses cannot both switch the mode.
  StopHold();
  engine::Button* widget = button();
  if (!HasPet() || !widget || !widget->IsInteractable()) return;
  // The delayed call goes through a Ref that it tests when it fires, not through a raw this.
  engine::Ref<Inventory_Slot_Pet_Item> self(this);
  _holdTween = engine::tween::DelayedCall(HoldTime, [self] {
                 if (Inventory_Slot_Pet_Item* cell = self.Get()) cell->Button_OnHold();
               }).SetTarget(*this);
}

void Inventory_Slot_Pet_Item::OnPointerUp(engine::PointerEventData&) {
  StopHold();
}

void Inventory_Slot_Pet_Item::OnPointerExit(engine::PointerEventData&) {
  StopHold();
}

void Inventory_Slot_Pet_Item::StopHold() {
  _holdTween.Kill();
  _holdTween = engine::Tween();
}

void Inventory_Slot_Pet_Item::Button_OnHold() {
  // The delayed call has already fired, so its handle is dropped rather than killed from inside
  // its own callback.
  _holdTween = engine::Tween();
  if (!IsAlive() || !HasPet()) return;
  // The finger is still down: its release would click this cell and undo the mark just set.
  _swallowClick = true;
  // The mode must flip before the post, because the handlers read IsDeleteMode to decide whether
  // to mark or unmark.
  Inventory_Static::ToggleDeleteMode();
  ostrel::StaticBus<Event_Inventory_DeleteMode_Toggle>::Post(Event_Inventory_DeleteMode_Toggle());
}

void Inventory_Slot_Pet_Item::StaticBus_Slot_Pet_Updated(const Event_Inventory_Slot_Pet_Updated* e) {
  // Matched by the record's address, not by UUID, so a slot that has just become empty is redrawn
  // too.
  if (e && _data && e->Data == _data.get()) UpdateGUI();
}

void Inventory_Slot_Pet_Item::StaticBus_Slot_Pet_Selected(const Event_Inventory_Slot_Pet_Selected* e) {
  // All cells hear the same post: the one it names shows the frame and the rest drop theirs.
  SetSelected(e && e->Slot == this);
}

void Inventory_Slot_Pet_Item::SelectedUUID_OnChanged(std::string uuid) {
  // An empty UUID or an empty cell leaves the frame as it was, so a frame that a click put on an
  // empty cell is not removed here.
  if (uuid.empty() || !HasPet()) return;
  SetSelected(_data->PetUUID.value() == uuid);
}

void Inventory_Slot_Pet_Item::StaticBus_Slot_Pet_UpdateEquipped(const Event_Inventory_Slot_Pet_UpdateEquipped*) {
  if (HasPet()) UpdateEquipped();
}

void Inventory_Slot_Pet_Item::StaticBus_Pet_Updated(const Event_Pet_Updated* e) {
  if (e && HasPet() && e->UUID == _data->PetUUID.value()) UpdateGUI();
}

void Inventory_Slot_Pet_Item::StaticBus_DeleteMode_Toggle(const Event_Inventory_DeleteMode_Toggle*) {
  // Switching the mode on marks every filled cell at once, and clicks then take single pets out
  // again. Switching it off clears all the marks.
  SetDeleteMark(HasPet() && Inventory_Static::IsDeleteMode().value());
}

void Inventory_Slot_Pet_Item::StaticBus_Pet_Crafted(const Event_Pet_Crafted*) {
  ForceUpdate();
}

}  // namespace game
