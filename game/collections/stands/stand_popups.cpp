#include "game/collections/stands/stand_popups.h"

#include "framework/presentation/popup/popup.h"
#include "game/collections/shops/character_skin_shop.h"
#include "game/collections/shops/ui_popup_confirm.h"
#include "game/collections/shops/wing_shop.h"
#include "game/foundation/game_static.h"

namespace game {

void CloseStandPopup(ostrel::Popup* popup) {
  if (!popup) return;
  bool opening = popup->isOpening() && popup->sequence() && popup->sequence().IsPlaying();
  if (!opening) {
    popup->Close();
    return;
  }
  engine::Ref<ostrel::Popup> target(popup);
  auto token = std::make_shared<uint64_t>(0);
  *token = popup->onOpenEnd().Add(*popup, [target, token] {
    if (ostrel::Popup* p = target.Get()) {
      p->onOpenEnd().Remove(*token);
      p->Close();
    }
  });
}

void GameStatic::CloseWingShop() {
  if (Wing_Shop* shop = Get().WingShop.Get()) CloseStandPopup(shop->Popup());
}

void GameStatic::CloseCharacterSkinShop() {
  if (CharacterSkin_Shop* shop = Get().CharacterSkinShop.Get()) CloseStandPopup(shop->Popup());
}

void GameStatic::ClosePopupConfirmPet() {
  if (UIPopupConfirm_Pet* offer = Get().PopupConfirmPet.Get()) CloseStandPopup(offer->Popup());
}

void GameStatic::ClosePopupConfirmWing() {
  if (UIPopupConfirm_Wing* offer = Get().PopupConfirmWing.Get()) CloseStandPopup(offer->Popup());
}

void GameStatic::ClosePopupConfirmCharacterSkin() {
  if (UIPopupConfirm_CharacterSkin* offer = Get().PopupConfirmCharacterSkin.Get()) CloseStandPopup(offer->Popup());
}

}  // namespace game
