/*
 * Binds the template paths and view references of the singleton asset by name, and opens the two
 * get-more popups. Both public creators read their configured path and pass it to one shared
 * helper, which returns the offer component found inside the new popup.
 */
#include "game/foundation/factory_prefab.h"

#include "framework/presentation/popup/popup.h"
#include "framework/presentation/popup/popup_manager.h"
#include "game/foundation/currency_offers.h"

namespace game {

VANTER_TYPE(game::FactoryPrefab, "Game.FactoryPrefab", engine::Asset);

void FactoryPrefab::Describe(engine::Fields<FactoryPrefab>& fields) {
  fields.Add("_vfxSmoke", &FactoryPrefab::_vfxSmoke)
      .Add("_vfxGroundCrack", &FactoryPrefab::_vfxGroundCrack)
      .Add("_popupMoreCoin", &FactoryPrefab::_popupMoreCoin)
      .Add("_popupMoreGem", &FactoryPrefab::_popupMoreGem)
      .Add("_uiNotificationText", &FactoryPrefab::_uiNotificationText)
      .Add("_debugPopup", &FactoryPrefab::_debugPopup)
      .Add("_ratingView", &FactoryPrefab::_ratingView)
      .Add("_viewGameplay", &FactoryPrefab::_viewGameplay);
}

Currency_GetMore* FactoryPrefab::Create(const std::string& path) {
  // An unconfigured path ends here, before the popup system is asked for anything.
  if (path.empty()) return nullptr;
  ostrel::Popup* popup = ostrel::PopupManager::Create(path);
  // Creation itself may yield no popup, so it is checked before its owner is searched.
  return popup ? popup->Owner().GetComponentInChildren<Currency_GetMore>(true) : nullptr;
}

Currency_GetMore* FactoryPrefab::CreateMoreCoin() {
  return Create(Field(&FactoryPrefab::_popupMoreCoin));
}

Currency_GetMore* FactoryPrefab::CreateMoreGem() {
  return Create(Field(&FactoryPrefab::_popupMoreGem));
}

}  // namespace game
