/*
 * Drives two popups in which a watched advertisement pays out currency. In both, a press turns the
 * buttons off first and then starts the advertisement or the closing, so nothing can be started
 * twice meanwhile. The advertisement callbacks hold handles and copied values instead of the popup
 * itself, and test the handle before touching the popup. The doubling popup closes as soon as the
 * reward is confirmed, while the other waits for a bus event saying that a burst of its currency
 * has ended.
 */
#include "game/foundation/currency_offers.h"

#include "game/foundation/currency_spread.h"

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/core/utils_number.h"
#include "framework/presentation/popup/popup.h"
#include "framework/presentation/toast/ui_notification_text.h"
#include "game/foundation/ads_helper.h"
#include "game/foundation/game_constants.h"
#include "sdk/remote_config.h"

namespace game {

VANTER_TYPE(game::Currency_DoubleCoin, "Game.Currency_DoubleCoin", engine::Behaviour);
VANTER_TYPE(game::Currency_GetMore, "Game.Currency_GetMore", engine::Behaviour);

namespace {
void SetInteractable(const engine::Ref<engine::Button>& button, bool interactable) {
  if (engine::Button* b = button.Get()) b->SetInteractable(interactable);
}
}  // namespace

void Currency_DoubleCoin::Describe(engine::Fields<Currency_DoubleCoin>& fields) {
  fields.Add("_btnClose", &Currency_DoubleCoin::_btnClose)
      .Add("_btnNo", &Currency_DoubleCoin::_btnNo)
      .Add("_btnReward", &Currency_DoubleCoin::_btnReward);
}

ostrel::Popup* Currency_DoubleCoin::Popup() {
  // Looked up on first use and then kept; a search that finds nothing is repeated on the next
  // call.
  if (!_popup) _popup = engine::Ref<ostrel::Popup>(Owner().GetComponentInParent<ostrel::Popup>());
  return _popup.Get();
}

void Currency_DoubleCoin::OnAwake() {
  if (engine::Button* b = _btnNo.Get()) b->onClick.AddListener(this, &Currency_DoubleCoin::Close);
  if (engine::Button* b = _btnClose.Get()) b->onClick.AddListener(this, &Currency_DoubleCoin::Close);
  if (engine::Button* b = _btnReward.Get()) b->onClick.AddListener(this, &Currency_DoubleCoin::ButtonReward_OnClick);
}

void Currency_DoubleCoin::SetRewardCalculator(ICoinRewardCalculator* rewardCalculator) {
  // The handle needs a component, so the interface pointer is cast across to one. A calculator
  // that is not a component casts to null, and the reward callback then skips the doubling.
  _rewardCalculator = engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(rewardCalculator));
}

void Currency_DoubleCoin::SetButtons(bool interactable) {
  SetInteractable(_btnClose, interactable);
  SetInteractable(_btnReward, interactable);
  SetInteractable(_btnNo, interactable);
}

void Currency_DoubleCoin::ButtonReward_OnClick() {
  SetButtons(false);
  engine::Ref<Currency_DoubleCoin> self(this);
  // Copied out of the member because the callback may run when this popup, and the member with it,
  // no longer exists.
  engine::Ref<engine::Component> calculator = _rewardCalculator;
  AdsHelper::ShowRewarded(
      [self, calculator](bool rewarded) {
        if (rewarded) {
          // The watched reward counts even when the popup went away meanwhile.
          if (auto* c = dynamic_cast<ICoinRewardCalculator*>(calculator.Get())) c->DoubleReward();
          if (Currency_DoubleCoin* popup = self.Get()) {
            // Set before the popup closes, so a later Close() adds no interstitial. The popup is
            // closed directly here, past this class's Close(), for the same result.
            popup->_isRewarded = true;
            if (ostrel::Popup* p = popup->Popup()) p->Close();
          }
          return;
        }
        // Without a reward the popup stays open and can be tried again.
        if (Currency_DoubleCoin* popup = self.Get()) popup->SetButtons(true);
      },
      AdsPlacement::Unset);
}

void Currency_DoubleCoin::Close() {
  SetButtons(false);
  ostrel::Popup* popup = Popup();
  if (!popup) return;
  // Registered before closing starts, so the end of the closing finds the listener; a rewarded
  // popup registers none.
  if (!_isRewarded) popup->onCloseEnd().Add(this, &Currency_DoubleCoin::ShowInterstitial);
  popup->Close();
}

void Currency_DoubleCoin::ShowInterstitial() {
  AdsHelper::ShowInterstitialBreak(AdsPlacement::UI_popup_MoreCurrency_Close);
}

void Currency_GetMore::Describe(engine::Fields<Currency_GetMore>& fields) {
  fields.Add("_txtCurrency", &Currency_GetMore::_txtCurrency)
      .Add("_btnClose", &Currency_GetMore::_btnClose)
      .Add("_btnNo", &Currency_GetMore::_btnNo)
      .Add("_btnReward", &Currency_GetMore::_btnReward)
      .Add("_type", &Currency_GetMore::_type);
}

ostrel::Popup* Currency_GetMore::Popup() {
  if (!_popup) _popup = engine::Ref<ostrel::Popup>(Owner().GetComponentInParent<ostrel::Popup>());
  return _popup.Get();
}

std::string Currency_GetMore::_rewardVal() const {
  const quenlo::GameRemoteConfig& remote = quenlo::RemoteConfig::CONFIG().gameRemoteConfig;
  // Only Coin has its own branch: any other type reads the gem amount.
  return _type == CurrencyType::Coin ? remote.moreCoinReward : remote.moreGemReward;
}

void Currency_GetMore::OnAwake() {
  if (engine::Button* b = _btnNo.Get()) b->onClick.AddListener(this, &Currency_GetMore::Close);
  if (engine::Button* b = _btnClose.Get()) b->onClick.AddListener(this, &Currency_GetMore::Close);
  if (engine::Button* b = _btnReward.Get()) b->onClick.AddListener(this, &Currency_GetMore::ButtonReward_OnClick);
  // The label shows the remote text as it stands, so "10K" appears as "+10K"; it is turned into a
  // number only at payout.
  if (engine::Text* text = _txtCurrency.Get()) text->SetText("+" + _rewardVal());
  ostrel::StaticBus<Event_Currency_SpreadEnd>::Subscribe(this, &Currency_GetMore::StaticBus_Currency_SpreadEnd);
}

void Currency_GetMore::OnDestroy() {
  // Pairs with the subscription in OnAwake; the bus is static and would otherwise keep a listener
  // whose object is gone.
  ostrel::StaticBus<Event_Currency_SpreadEnd>::Unsubscribe(this, &Currency_GetMore::StaticBus_Currency_SpreadEnd);
}

void Currency_GetMore::StaticBus_Currency_SpreadEnd(const Event_Currency_SpreadEnd* e) {
  // Bursts of other currencies are ignored, so a coin popup stays open when a gem burst ends.
  if (!e || e->Type != _type) return;
  if (ostrel::Popup* popup = Popup()) popup->Close();
}

void Currency_GetMore::SetButtons(bool interactable) {
  SetInteractable(_btnClose, interactable);
  SetInteractable(_btnReward, interactable);
  SetInteractable(_btnNo, interactable);
}

void Currency_GetMore::ButtonReward_OnClick() {
  SetButtons(false);
  engine::Ref<Currency_GetMore> self(this);
  // Type, amount text and position are taken at the press, so the callback can pay out without the
  // popup, and pays the amount that was current when the advertisement started.
  CurrencyType type = _type;
  std::string reward = _rewardVal();
  glm::vec3 origin = Owner().GetTransform().Position();
  AdsHelper::ShowRewarded(
      [self, type, reward, origin](bool rewarded) {
        Currency_GetMore* popup = self.Get();
        if (!rewarded) {
          if (popup) popup->SetButtons(true);
          ostrel::UINotificationText::Push(GameConstants::WatchRewardFailedMsg);
          return;
        }
        if (popup) popup->_isRewarded = true;
        double amount = ostrel::UtilsNumber::ParseCompactNumber(reward);
        ostrel::UINotificationText::Push(GameConstants::WatchRewardSuccessMsg);
        // The wallet is credited inside this call; the end of the burst it requests is what closes
        // the popup. The icons start from the popup's present position, or from the one saved at
        // the press if the popup is gone.
        AddCurrencyWithSpread(type, amount, CurrencySpreadMode::FixedPoints,
                              popup ? popup->Owner().GetTransform().Position() : origin);
      },
      AdsPlacement::Unset);
}

void Currency_GetMore::Close() {
  SetButtons(false);
  ostrel::Popup* popup = Popup();
  if (!popup) return;
  if (!_isRewarded) popup->onCloseEnd().Add(this, &Currency_GetMore::ShowInterstitial);
  popup->Close();
}

void Currency_GetMore::ShowInterstitial() {
  AdsHelper::ShowInterstitialBreak(AdsPlacement::UI_popup_MoreCurrency_Close);
}

}  // namespace game
