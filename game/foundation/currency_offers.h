#pragma once
// Popups that trade a rewarded advertisement for currency. Currency_DoubleCoin doubles the pending climb
// reward; Currency_GetMore grants a set amount of coins or gems and stays open, buttons off, until the icons
// have flown to the overlay counter. Closed without a reward, both end with an advertisement break. A reward
// that arrives after its popup is gone is still granted.

#include <string>

#include "framework/core/mono_cached.h"
#include "game/foundation/coin_reward.h"
#include "game/foundation/currency.h"
#include "game/foundation/events.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
namespace ostrel {
class Popup;
}

namespace game {

class Currency_DoubleCoin : public ostrel::MonoCached, public IDoubleCoinPopup {
 public:
  static void Describe(engine::Fields<Currency_DoubleCoin>& fields);
  void SetRewardCalculator(ICoinRewardCalculator* rewardCalculator) override;
  void ButtonReward_OnClick();
  void Close();
  void ShowInterstitial();
  ostrel::Popup* Popup();
  bool IsRewarded() const { return _isRewarded; }

 protected:
  void OnAwake() override;

 private:
  void SetButtons(bool interactable);
  engine::Ref<engine::Button> _btnClose;
  engine::Ref<engine::Button> _btnNo;
  engine::Ref<engine::Button> _btnReward;
  bool _isRewarded = false;
  engine::Ref<engine::Component> _rewardCalculator;  // the calculator's component, by weak handle
  engine::Ref<ostrel::Popup> _popup;
};

class Currency_GetMore : public ostrel::MonoCached {
 public:
  static void Describe(engine::Fields<Currency_GetMore>& fields);
  void ButtonReward_OnClick();
  void Close();
  void ShowInterstitial();
  ostrel::Popup* Popup();
  /// The remote amount text of the popup's currency (10K coins or 6 gems until remote values arrive).
  std::string _rewardVal() const;
  CurrencyType type() const { return _type; }

 protected:
  void OnAwake() override;
  void OnDestroy() override;

 private:
  void StaticBus_Currency_SpreadEnd(const Event_Currency_SpreadEnd* e);
  void SetButtons(bool interactable);
  engine::Ref<engine::Text> _txtCurrency;
  engine::Ref<engine::Button> _btnClose;
  engine::Ref<engine::Button> _btnNo;
  engine::Ref<engine::Button> _btnReward;
  CurrencyType _type = CurrencyType::Coin;
  bool _isRewarded = false;
  engine::Ref<ostrel::Popup> _popup;
};

}  // namespace game
