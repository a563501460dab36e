/*
 * Closes the popups registered in GameStatic when a stand is left, and holds a close back while
 * the opening sequence plays. A held close is a listener on the popup's onOpenEnd, with its token
 * kept by popup id in one shared map. CloseStandPopup adds the entry; the end of the opening or
 * KeepStandPopup takes it out.
 */
#include "game/collections/stands/stand_popups.h"

#include <map>

#include "engine/core/static_state.h"
#include "framework/presentation/popup/popup.h"
#include "game/collections/shops/character_skin_shop.h"
#include "game/collections/shops/ui_popup_confirm.h"
#include "game/collections/shops/wing_shop.h"
#include "game/foundation/game_static.h"

namespace game {

namespace {
// The closes waiting for their popup's opening to end, by popup id; at most one each.
std::map<uint64_t, uint64_t>& PendingCloses() {
  static std::map<uint64_t, uint64_t> pending;
  static const bool registered = [] {
    engine::StaticState::OnReset([] { pending.clear(); });
    return true;
  }();
  (void)registered;
  return pending;
}
}  // namespace

void CloseStandPopup(ostrel::Popup* popup) {
  if (!popup) return;
  // The opening flag alone is not enough: with no sequence playing, the popup is closed at once
  // instead of waiting on onOpenEnd.
  bool opening = popup->isOpening() && popup->sequence() && popup->sequence().IsPlaying();
  if (!opening) {
    popup->Close();
    return;
  }
  const uint64_t id = popup->Id();
  // A second step off during the same opening must not add another listener, whose token would
  // overwrite the first.
  if (PendingCloses().count(id)) return;
  engine::Ref<ostrel::Popup> target(popup);
  PendingCloses()[id] = popup->onOpenEnd().Add(*popup, [target, id] {
    auto it = PendingCloses().find(id);
    if (it == PendingCloses().end()) return;
    const uint64_t token = it->second;
    // The entry goes before Close, so nothing that runs during the close still finds it pending.
    PendingCloses().erase(it);
    if (ostrel::Popup* p = target.Get()) {
      p->onOpenEnd().Remove(token);
      p->Close();
    }
  });
}

void KeepStandPopup(ostrel::Popup* popup) {
  if (!popup) return;
  auto it = PendingCloses().find(popup->Id());
  if (it == PendingCloses().end()) return;
  popup->onOpenEnd().Remove(it->second);
  PendingCloses().erase(it);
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
