#pragma once
// The inventory popup and the new-pet badge on its entry button. Opening the popup clears the saved new-pet
// notice; closing it asks for an advertisement break, but only after a close the player made (a popup torn
// down with its scene or the application asks for nothing). The badge shows while the notice is set.

#include "framework/core/mono_cached.h"

namespace ostrel {
class Popup;
}

namespace game {

class Inventory_Popup : public ostrel::MonoCached {
 public:
  static void Describe(engine::Fields<Inventory_Popup>& fields);
  ostrel::Popup* Popup();
  void ShowInterstitial();

 protected:
  void OnAwake() override;
  void OnStart() override;

 private:
  void Popup_OnCloseStart() { _isClosing = true; }

  engine::Ref<ostrel::Popup> _popup;
  bool _isClosing = false;
};

class Inventory_Notify : public ostrel::MonoCached {
 public:
  static void Describe(engine::Fields<Inventory_Notify>& fields);

 protected:
  void OnAwake() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void NotifyNewPet_OnChanged(bool isNew);

  engine::Ref<engine::SceneObject> _goNotify;  ///< A child of the button, never this object itself.
};

}  // namespace game
