/*
 * Draws the one pet named by _petUUID and carries out equip, unequip, lock and craft on it.
 * Selecting a slot sets the UUID; each draw then looks up config and record afresh and falls back
 * to the empty view if either is gone. Equip, unequip and lock change the record first, redraw,
 * and then post their events, so that listeners find the new state. The deletion of another pet
 * only raises a flag, which OnUpdate turns into one redraw.
 */
#include "game/collections/inventory/inventory_pet_preview.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/core/text_utilities.h"
#include "framework/presentation/toast/ui_notification_text.h"
#include "game/collections/inventory/inventory_slot_pet_item.h"
#include "game/collections/inventory/inventory_static.h"
#include "game/foundation/factory_config.h"
#include "game/foundation/game_constants.h"
#include "game/foundation/model_thumbnails.h"
#include "game/foundation/pet_records.h"
#include "game/foundation/rarity.h"

namespace game {

VANTER_TYPE(game::Inventory_Pet_Preview, "Game.Inventory_Pet_Preview", engine::Behaviour);

namespace {
constexpr const char* kCraftMax = "Maximum size reached";
constexpr const char* kCraftPrefix = "Craft to Big ";
constexpr engine::Color kCraftCountColor{1, 0.92156863f, 0.015686275f, 1};

// An unset reference is skipped, here and in ShowOwner, so callers need no null test of their own.
void SetShown(const engine::Ref<engine::SceneObject>& object, bool visible) {
  if (engine::SceneObject* o = object.Get()) o->SetActive(visible);
}
template <class T>
void ShowOwner(const engine::Ref<T>& component, bool visible) {
  // Switches the owning object, not the component alone.
  if (T* c = component.Get()) c->Owner().SetActive(visible);
}
}  // namespace

void Inventory_Pet_Preview::Describe(engine::Fields<Inventory_Pet_Preview>& fields) {
  fields.Add("_root", &Inventory_Pet_Preview::_root)
      .Add("_hint", &Inventory_Pet_Preview::_hint)
      .Add("_frameDevine", &Inventory_Pet_Preview::_frameDevine)
      .Add("_imageFrame", &Inventory_Pet_Preview::_imageFrame)
      .Add("_txtName", &Inventory_Pet_Preview::_txtName)
      .Add("_petContainer", &Inventory_Pet_Preview::_petContainer)
      .Add("_imgPetIcon", &Inventory_Pet_Preview::_imgPetIcon)
      .Add("_craftIcon", &Inventory_Pet_Preview::_craftIcon)
      .Add("_txtCoinFactor", &Inventory_Pet_Preview::_txtCoinFactor)
      .Add("_btnEquip", &Inventory_Pet_Preview::_btnEquip)
      .Add("_btnUnequip", &Inventory_Pet_Preview::_btnUnequip)
      .Add("_btnLock", &Inventory_Pet_Preview::_btnLock)
      .Add("_btnUnlock", &Inventory_Pet_Preview::_btnUnlock)
      .Add("_btnCraft", &Inventory_Pet_Preview::_btnCraft)
      .Add("_txtCraft", &Inventory_Pet_Preview::_txtCraft)
      .Add("_frameBtnCraft", &Inventory_Pet_Preview::_frameBtnCraft);
}

void Inventory_Pet_Preview::OnAwake() {
  ostrel::StaticBus<Event_Inventory_Slot_Pet_Selected>::Subscribe(this,
                                                                  &Inventory_Pet_Preview::StaticBus_Slot_Pet_Selected);
  ostrel::StaticBus<Event_Pet_Crafted>::Subscribe(this, &Inventory_Pet_Preview::StaticBus_Pet_Crafted);
  ostrel::StaticBus<Event_Pet_Deleted>::Subscribe(this, &Inventory_Pet_Preview::StaticBus_Pet_Deleted);
  if (engine::Button* b = _btnEquip.Get()) b->onClick.AddListener(this, &Inventory_Pet_Preview::ButtonEquip_OnClick);
  if (engine::Button* b = _btnUnequip.Get())
    b->onClick.AddListener(this, &Inventory_Pet_Preview::ButtonUnequip_OnClick);
  if (engine::Button* b = _btnLock.Get()) b->onClick.AddListener(this, &Inventory_Pet_Preview::ButtonLock_OnClick);
  if (engine::Button* b = _btnUnlock.Get()) b->onClick.AddListener(this, &Inventory_Pet_Preview::ButtonUnlock_OnClick);
  if (engine::Button* b = _btnCraft.Get()) b->onClick.AddListener(this, &Inventory_Pet_Preview::ButtonCraft_OnClick);
}

// Takes back the three bus subscriptions of OnAwake; the two lists must stay in step.
void Inventory_Pet_Preview::OnDestroy() {
  ostrel::StaticBus<Event_Inventory_Slot_Pet_Selected>::Unsubscribe(
      this, &Inventory_Pet_Preview::StaticBus_Slot_Pet_Selected);
  ostrel::StaticBus<Event_Pet_Crafted>::Unsubscribe(this, &Inventory_Pet_Preview::StaticBus_Pet_Crafted);
  ostrel::StaticBus<Event_Pet_Deleted>::Unsubscribe(this, &Inventory_Pet_Preview::StaticBus_Pet_Deleted);
}

void Inventory_Pet_Preview::OnUpdate() {
  if (!_refreshPending) return;
  // Cleared before drawing, so a deletion announced during the draw is kept for the next update.
  // Several deletions between two updates cost one redraw.
  _refreshPending = false;
  if (IsPetValid())
    UpdateGUI();
  else
    UpdateEmpty();
}

bool Inventory_Pet_Preview::IsPetValid() const {
  return DataPet::IsPetValid(_petUUID);
}

void Inventory_Pet_Preview::Show(const std::string& petUUID) {
  _petUUID = petUUID;
  UpdateGUI();
}

void Inventory_Pet_Preview::UpdateGUI() {
  // Runs ahead of the lookup below because it copes with a missing record by itself: badge and
  // icon scale are reset even when the view ends up empty.
  UpdateCraft();
  SetShown(_root, true);
  SetShown(_hint, false);
  Pet_Config* config = FactoryPet::GetByUUID(_petUUID);
  Pet_Data_Single* record = DataPet::GetSingle(_petUUID);
  if (!config || !record) {
    // Hides the root again, which was shown a few lines above.
    UpdateEmpty();
    return;
  }
  const RarityConfig look = FactoryRarity::Get(config->RarityType);
  if (engine::Text* name = _txtName.Get()) {
    name->SetText(config->Name);
    // An outline colour with zero alpha counts as not set, and the text's own outline is left
    // alone.
    if (look.MaterialOutline.a > 0) name->SetOutline(look.MaterialOutline, name->OutlineWidth());
  }
  if (engine::Text* factor = _txtCoinFactor.Get()) factor->SetText(config->CoinFactorWithCraft(record->LvCraft()));
  SetShown(_petContainer, true);
  if (engine::Image* icon = _imgPetIcon.Get())
    ModelThumbnails::Apply(*icon, config->Thumbnail, config->AssetReference.path);
  // Divine has a frame object of its own; the other rarities share one image whose sprite is
  // changed. One of the two is shown, the other hidden.
  bool divine = config->RarityType == RarityType::Divine;
  SetShown(_frameDevine, divine);
  ShowOwner(_imageFrame, !divine);
  if (engine::Image* frame = _imageFrame.Get(); frame && !divine && !look.Frame.empty()) frame->SetSprite(look.Frame);
  UpdateButton();
  ostrel::StaticBus<Event_Inventory_Slot_Pet_UpdateEquipped>::Post(nullptr);
}

// Resets the frame to the default rarity's look besides hiding the root, so that the last pet's
// rarity does not linger.
void Inventory_Pet_Preview::UpdateEmpty() {
  SetShown(_frameDevine, false);
  ShowOwner(_imageFrame, true);
  const std::string frame = FactoryRarity::Default().Frame;
  if (engine::Image* image = _imageFrame.Get(); image && !frame.empty()) image->SetSprite(frame);
  SetShown(_root, false);
  SetShown(_hint, true);
}

void Inventory_Pet_Preview::UpdateCraft() {
  const Pet_Data_Single* record = DataPet::GetSingle(_petUUID);
  const std::vector<Pet_Craft_Info>& crafts = FactoryPet::Crafts();
  float scale = 1;
  bool badge = false;
  if (record && record->LvCraft() > 0 && !crafts.empty()) {
    // Level 1 reads row 0, and levels beyond the table stay on its last row: with 3 rows, level 5
    // gives min(4, 2), row 2. Level 0 has to be kept out by the test above, because -1 cast to
    // size_t becomes a huge number and would pick the last row.
    const Pet_Craft_Info& row = crafts[std::min(static_cast<size_t>(record->LvCraft() - 1), crafts.size() - 1)];
    scale = row.PetScale;
    badge = true;
    if (engine::Image* icon = _craftIcon.Get(); icon && !row.Icon.empty()) icon->SetSprite(row.Icon);
  }
  ShowOwner(_craftIcon, badge);
  // Set for uncrafted pets too, so that scale 1 replaces the size left by the pet shown before.
  if (engine::Image* icon = _imgPetIcon.Get()) icon->GetTransform().SetLocalScale(glm::vec3(scale));
}

void Inventory_Pet_Preview::UpdateButton() {
  Pet_Config* config = FactoryPet::GetByUUID(_petUUID);
  Pet_Data_Single* record = DataPet::GetSingle(_petUUID);
  // Leaves the buttons as they are; UpdateGUI has already switched to the empty view in that case.
  if (!config || !record) return;
  bool equipped = DataPet::IsEquipped(_petUUID);
  ShowOwner(_btnUnequip, equipped);
  ShowOwner(_btnEquip, !equipped);
  ShowOwner(_btnUnlock, record->IsLocked());
  ShowOwner(_btnLock, !record->IsLocked());
  bool craftable = false;
  if (FactoryPet::IsCraftmax(_petUUID)) {
    if (engine::Text* text = _txtCraft.Get()) text->SetText(kCraftMax);
  } else {
    // The list holds the other pets of this config, so 1 is added for the shown one: 2 others with
    // a required stack of 3 read (3/3).
    int have = static_cast<int>(DataPet::GetAllWithSameConfig(_petUUID).size()) + 1;
    std::string count = fmt::format("({}/{})", have, FactoryPet::RequireCraftStack());
    if (engine::Text* text = _txtCraft.Get())
      text->SetText(kCraftPrefix + ostrel::TextUtilities::ColorizeText(count, kCraftCountColor));
    craftable = FactoryPet::IsCraftable(_petUUID);
  }
  // `craftable` is still false for a pet at maximum size, so that case ends with a disabled button
  // and a grey frame as well.
  if (engine::Button* craft = _btnCraft.Get()) craft->SetInteractable(craftable);
  if (engine::Image* frame = _frameBtnCraft.Get())
    frame->SetMaterial(craftable ? nullptr : FactoryConfig::MatGrayScale());
}

void Inventory_Pet_Preview::ButtonEquip_OnClick() {
  int place = -1;
  // EquipPet does the work inside this test and fills `place`, which the event below passes on;
  // when it fails, nothing is redrawn or posted.
  if (!IsPetValid() || !DataPet::EquipPet(_petUUID, place)) return;
  // A copy, because the calls below can lead to a new selection, whose handler overwrites
  // _petUUID; the event must still name the pet just equipped.
  std::string uuid = _petUUID;
  UpdateGUI();
  Inventory_Static::UpdateSelectedPet(uuid);
  ostrel::StaticBus<Event_Pet_Equipped>::Post(Event_Pet_Equipped(uuid, place));
  ostrel::StaticBus<Event_Inventory_Pet_Updated>::Post(nullptr);
  ostrel::StaticBus<Event_Inventory_Slot_Pet_UpdateEquipped>::Post(nullptr);
}

void Inventory_Pet_Preview::ButtonUnequip_OnClick() {
  int place = -1;
  if (!IsPetValid() || !DataPet::UnequipPet(_petUUID, place)) return;
  UpdateGUI();
  // Sorted before the event goes out, as Inventory_Pet answers it by ordering its cells after the
  // slot list.
  DataInventory::SortNonEquippedPets();
  ostrel::StaticBus<Event_Inventory_Pet_Updated>::Post(nullptr);
  ostrel::StaticBus<Event_Inventory_Slot_Pet_UpdateEquipped>::Post(nullptr);
}

void Inventory_Pet_Preview::ButtonLock_OnClick() {
  SetLock(true);
}

void Inventory_Pet_Preview::ButtonUnlock_OnClick() {
  SetLock(false);
}

void Inventory_Pet_Preview::SetLock(bool isLocked) {
  if (!IsPetValid()) return;
  // The result is used without a null test, so the validity check above has to stay ahead of it.
  DataPet::GetSingle(_petUUID)->SetLock(isLocked);
  std::string uuid = _petUUID;
  UpdateGUI();
  ostrel::StaticBus<Event_Pet_Updated>::Post(Event_Pet_Updated(uuid));
}

void Inventory_Pet_Preview::ButtonCraft_OnClick() {
  // The shown pet may have been deleted since it was drawn; the craft rules need a living one.
  if (!IsPetValid() || !FactoryPet::IsCraftable(_petUUID)) return;
  std::vector<Pet_Data_Single*> others = DataPet::GetAllWithSameConfig(_petUUID);
  // The shown pet is part of the stack and survives, so one fewer is consumed: a stack of 3 takes
  // 2 others. A stack of 1 or less still takes one.
  int consume = std::max(1, FactoryPet::RequireCraftStack() - 1);
  // Checked before the first deletion, so a craft either consumes its full number of pets or none.
  if (static_cast<int>(others.size()) < consume) return;
  std::vector<std::string> consumed;
  // The UUIDs are copied out first, because the pointers in `others` may not hold once DeletePet
  // has run.
  for (int i = 0; i < consume; ++i) consumed.push_back(others[static_cast<size_t>(i)]->UUID());
  for (const std::string& uuid : consumed) {
    DataPet::DeletePet(uuid);
    // Free the slot now, so the counters and any save made before the game manager's turn are right.
    DataInventory::RemoveAndSwapBack(uuid);
  }
  // Fetched only now, after the deletions, rather than kept in a pointer across them.
  DataPet::GetSingle(_petUUID)->Craft();
  ostrel::UINotificationText::Push(GameConstants::MsgCraftSuccessfully);
  // Inventory_Pet answers with its Equip Best path, which equips anew, sorts and reorders the
  // grid, so none of that is done here.
  ostrel::StaticBus<Event_Inventory_TryEquipBest>::Post(nullptr);
}

void Inventory_Pet_Preview::StaticBus_Slot_Pet_Selected(const Event_Inventory_Slot_Pet_Selected* e) {
  Inventory_Slot_Pet_Item* cell = e ? e->Slot : nullptr;
  // A slot whose pet has no config is treated like an empty one, since there would be nothing to
  // draw.
  if (!cell || !cell->Data() || cell->Data()->IsEmpty() || !cell->Config()) {
    _petUUID = GameConstants::Empty;
    UpdateEmpty();
    return;
  }
  _petUUID = cell->Data()->PetUUID.value();
  UpdateGUI();
}

void Inventory_Pet_Preview::StaticBus_Pet_Crafted(const Event_Pet_Crafted*) {
  UpdateGUI();
}

void Inventory_Pet_Preview::StaticBus_Pet_Deleted(const Event_Pet_Deleted* e) {
  if (!e) return;
  // The shown pet is dropped at once, so the buttons' validity tests fail from here on. Another
  // pet's deletion can only change the craft count, which can wait for the next update.
  if (e->UUID == _petUUID) {
    _petUUID = GameConstants::Empty;
    UpdateEmpty();
    return;
  }
  _refreshPending = true;
}

}  // namespace game
