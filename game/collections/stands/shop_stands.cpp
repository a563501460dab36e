/*
 * Opens a shop popup when the player enters a stand's trigger and asks GameStatic to close it when
 * the player leaves. The reference kept in GameStatic is the link between the two moments:
 * entering stores it, leaving reads it, and the stands hold no state of their own. Because a close
 * can be put off until the popup has opened, entering looks for a shop that is still registered
 * before creating one.
 */
#include "game/collections/stands/shop_stands.h"

#include "framework/presentation/popup/popup.h"
#include "framework/presentation/popup/popup_manager.h"
#include "game/collections/shops/character_skin_shop.h"
#include "game/collections/shops/wing_shop.h"
#include "game/collections/stands/stand_popups.h"
#include "game/foundation/game_static.h"

namespace game {

VANTER_TYPE(game::Stand_Wing_Shop, "Game.Stand_Wing_Shop", engine::Behaviour);
VANTER_TYPE(game::Stand_Skin_Shop, "Game.Stand_Skin_Shop", engine::Behaviour);
VANTER_TYPE(game::Stand_CharacterSkin_Shop, "Game.Stand_CharacterSkin_Shop", engine::Behaviour);
VANTER_TYPE(game::Trigger_Detector, "Game.Trigger_Detector", engine::Behaviour);

namespace {

/// Makes the shop popup from `templatePath` and returns its shop component; none when the template has none.
template <class Shop>
Shop* OpenShop(const std::string& templatePath) {
  if (templatePath.empty()) return nullptr;
  ostrel::Popup* popup = ostrel::PopupManager::Create(templatePath);
  return popup ? popup->Owner().GetComponent<Shop>() : nullptr;
}

}  // namespace

void Stand_Wing_Shop::OnTriggerEnterFunc(VanterCharacter& character) {
  if (!character.IsPlayer()) return;
  // A registered shop may still have a close waiting from the last step off. KeepStandPopup calls
  // it off; creating a second popup here would overwrite the reference to the first, and stepping
  // off would no longer reach that one.
  if (Wing_Shop* open = GameStatic::Get().WingShop.Get()) {
    KeepStandPopup(open->Popup());
    return;
  }
  GameStatic::Get().WingShop = engine::Ref<Wing_Shop>(OpenShop<Wing_Shop>(FactoryWing::ShopPopup().path));
}

void Stand_Wing_Shop::OnTriggerExitFunc(VanterCharacter& character) {
  if (character.IsPlayer()) GameStatic::CloseWingShop();
}

void Stand_Skin_Shop::OnTriggerEnterFunc(VanterCharacter& character) {
  if (!character.IsPlayer()) return;
  if (CharacterSkin_Shop* open = GameStatic::Get().CharacterSkinShop.Get()) {
    KeepStandPopup(open->Popup());
    return;
  }
  // When no popup or shop component comes back, an empty reference is stored, so the next entry
  // tries again.
  GameStatic::Get().CharacterSkinShop =
      engine::Ref<CharacterSkin_Shop>(OpenShop<CharacterSkin_Shop>(FactoryCharacterSkin::ShopPopup().path));
}

void Stand_Skin_Shop::OnTriggerExitFunc(VanterCharacter& character) {
  if (character.IsPlayer()) GameStatic::CloseCharacterSkinShop();
}

void Trigger_Detector::Describe(engine::Fields<Trigger_Detector>& f) {
  f.Add("_onEnter", &Trigger_Detector::_onEnter).Add("_onExit", &Trigger_Detector::_onExit);
}

void Trigger_Detector::OnTriggerEnterFunc(VanterCharacter& character) {
  if (character.IsPlayer()) _onEnter.Invoke();
}

void Trigger_Detector::OnTriggerExitFunc(VanterCharacter& character) {
  if (character.IsPlayer()) _onExit.Invoke();
}

}  // namespace game
