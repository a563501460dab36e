/*
 * Opens and closes the egg popup as the player enters and leaves the trigger, with GameStatic
 * holding the one popup reference that the stands share. Entering creates a popup only when that
 * reference is empty; leaving goes through GameStatic::CloseGacha, which is defined here too.
 */
#include "game/collections/eggs/stand_gacha_eggs.h"

#include "engine/ui/text.h"
#include "framework/presentation/popup/popup.h"
#include "game/collections/eggs/gacha_popup.h"
#include "game/collections/stands/stand_popups.h"
#include "game/foundation/game_static.h"
#include "game/foundation/pet_records.h"

namespace game {

VANTER_TYPE(game::Stand_Gacha_Eggs, "Game.Stand_Gacha_Eggs", engine::Behaviour);

void Stand_Gacha_Eggs::Describe(engine::Fields<Stand_Gacha_Eggs>& f) {
  f.Add("_config", &Stand_Gacha_Eggs::_config).Add("_txtCost", &Stand_Gacha_Eggs::_txtCost);
}

void Stand_Gacha_Eggs::OnStart() {
  if (engine::Text* cost = _txtCost.Get(); cost && _config) cost->SetText(_config->CostPerRoll);
}

void Stand_Gacha_Eggs::OnTriggerEnterFunc(VanterCharacter& character) {
  if (!character.IsPlayer()) return;
  if (Gacha_Popup* open = GameStatic::Get().GachaPopup.Get()) {
    KeepStandPopup(open->Popup());
    return;
  }
  if (Gacha_Popup* popup = FactoryPet::CreateGacha(_config.Get()))
    GameStatic::Get().GachaPopup = engine::Ref<Gacha_Popup>(popup);
}

void Stand_Gacha_Eggs::OnTriggerExitFunc(VanterCharacter& character) {
  if (character.IsPlayer()) GameStatic::CloseGacha();
}

void GameStatic::CloseGacha() {
  // Null when CreateGacha made no popup. The reference is not cleared here, so stepping back on
  // while the popup still exists takes the keep branch of the enter handler.
  Gacha_Popup* gacha = Get().GachaPopup.Get();
  ostrel::Popup* popup = gacha ? gacha->Popup() : nullptr;
  if (!popup) return;
  CloseStandPopup(popup);  // at the end of its opening, if it is still opening
}

}  // namespace game
