#pragma once
// The preview beside the inventory grid: the selected pet's icon in its rarity frame (a frame of its own for
// Divine), its name, its coin factor with the craft bonus, and Equip or Unequip, Lock or Unlock and Craft.
// Crafting merges RequireCraftStack pets of one kind and level into the selected one, one level up. Every
// button first checks that the shown pet still exists; a deletion anywhere refreshes the preview.

#include <string>

#include "framework/core/mono_cached.h"
#include "game/foundation/events.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class Inventory_Pet_Preview : public ostrel::MonoCached {
 public:
  static void Describe(engine::Fields<Inventory_Pet_Preview>& fields);

  void Show(const std::string& petUUID);
  void Hide() { UpdateEmpty(); }
  void UpdateGUI();
  void UpdateEmpty();
  void UpdateCraft();
  void UpdateButton();
  bool IsPetValid() const;
  const std::string& PetUUID() const { return _petUUID; }

  void ButtonEquip_OnClick();
  void ButtonUnequip_OnClick();
  void ButtonLock_OnClick();
  void ButtonUnlock_OnClick();
  void ButtonCraft_OnClick();

 protected:
  void OnAwake() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void SetLock(bool isLocked);
  void StaticBus_Slot_Pet_Selected(const Event_Inventory_Slot_Pet_Selected* e);
  void StaticBus_Pet_Crafted(const Event_Pet_Crafted* e);
  void StaticBus_Pet_Deleted(const Event_Pet_Deleted* e);

  engine::Ref<engine::SceneObject> _root;
  /// What the empty preview shows instead, under the root: hidden while a pet shows, so that it never shows
  /// through the pet's card while the popup fades.
  engine::Ref<engine::SceneObject> _hint;
  engine::Ref<engine::SceneObject> _frameDevine;
  engine::Ref<engine::Image> _imageFrame;
  engine::Ref<engine::Text> _txtName;
  engine::Ref<engine::SceneObject> _petContainer;
  engine::Ref<engine::Image> _imgPetIcon;
  engine::Ref<engine::Image> _craftIcon;
  engine::Ref<engine::Text> _txtCoinFactor;
  engine::Ref<engine::Button> _btnEquip;
  engine::Ref<engine::Button> _btnUnequip;
  engine::Ref<engine::Button> _btnLock;
  engine::Ref<engine::Button> _btnUnlock;
  engine::Ref<engine::Button> _btnCraft;
  engine::Ref<engine::Text> _txtCraft;
  engine::Ref<engine::Image> _frameBtnCraft;

  std::string _petUUID;
  // A deleted pet is announced before its record goes; the craft count is redrawn on the next frame.
  bool _refreshPending = false;
};

}  // namespace game
