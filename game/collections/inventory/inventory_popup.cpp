/*
 * Two behaviours that share nothing but the new-pet flag in DataInventory: the popup's start sets
 * it to false, and the badge follows the flag's change event. The popup also hooks both close
 * events of the Popup component on its own object. Close start raises _isClosing, and close end
 * spends it on one interstitial request.
 */
#include "game/collections/inventory/inventory_popup.h"

#include "framework/presentation/popup/popup.h"
#include "game/foundation/ads_helper.h"
#include "game/foundation/model_thumbnails.h"
#include "game/foundation/pet_config.h"
#include "game/foundation/pet_records.h"

namespace game {

VANTER_TYPE(game::Inventory_Popup, "Game.Inventory_Popup", engine::Behaviour);
VANTER_TYPE(game::Inventory_Notify, "Game.Inventory_Notify", engine::Behaviour);

void Inventory_Popup::Describe(engine::Fields<Inventory_Popup>& fields) {
  fields.Add("_popup", &Inventory_Popup::_popup);
}

ostrel::Popup* Inventory_Popup::Popup() {
  // Falls back to a lookup on this object when the field is not set, and keeps the result for
  // later calls.
  if (!_popup) _popup = engine::Ref<ostrel::Popup>(GetComponent<ostrel::Popup>());
  return _popup.Get();
}

void Inventory_Popup::OnAwake() {
  ostrel::Popup* popup = Popup();
  if (!popup) {
    engine::Log::Error("{}: Inventory_Popup needs a Popup beside it", Owner().Path());
    return;
  }
  popup->onCloseStart().Add(this, &Inventory_Popup::Popup_OnCloseStart);
  popup->onCloseEnd().Add(this, &Inventory_Popup::ShowInterstitial);
}

void Inventory_Popup::OnStart() {
  DataInventory::NotifyNewPet().value(false);
}

void Inventory_Popup::ShowInterstitial() {
  // The flag is lowered before the request, so a second close end without a new close start asks
  // for nothing.
  if (!_isClosing) return;
  _isClosing = false;
  AdsHelper::ShowInterstitialBreak(AdsPlacement::UI_Popup_Inventory_Close);
}

void Inventory_Notify::Describe(engine::Fields<Inventory_Notify>& fields) {
  fields.Add("_goNotify", &Inventory_Notify::_goNotify);
}

void Inventory_Notify::OnAwake() {
  DataInventory::NotifyNewPet().eventValueChanged.Add(this, &Inventory_Notify::NotifyNewPet_OnChanged);
}

void Inventory_Notify::OnStart() {
  // The handler otherwise runs only when the flag's event fires, so the value held now is drawn by
  // hand once.
  NotifyNewPet_OnChanged(DataInventory::NotifyNewPet().value());
  // The inventory shows a picture of every pet the player has: draw them while the button waits.
  for (Pet_Data_Single* record : DataPet::GetAll())
    if (Pet_Config* config = record ? FactoryPet::Get(record->ID()) : nullptr)
      ModelThumbnails::Prepare(config->Thumbnail, config->AssetReference.path);
}

void Inventory_Notify::OnDestroy() {
  DataInventory::NotifyNewPet().eventValueChanged.Remove(this, &Inventory_Notify::NotifyNewPet_OnChanged);
}

void Inventory_Notify::NotifyNewPet_OnChanged(bool isNew) {
  if (engine::SceneObject* badge = _goNotify.Get()) badge->SetActive(isNew);
}

}  // namespace game
