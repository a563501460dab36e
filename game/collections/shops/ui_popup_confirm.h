#pragma once
// The yes/no popups. Three present one item (a pet, a wing, a skin) offered for an advertisement or a price,
// and the plain one asks a question. Each is filled once by Construct right after it is made. For an
// advertisement or a plain question the item popups close first and run the confirm callback when they have
// closed; for a price they run it at once and stay open, for the caller closes them once the payment went
// through. A popup takes one answer: further taps are ignored, and a close that its scene's teardown forces
// runs no answer at all.

#include <functional>
#include <string>

#include "engine/scene/behaviour.h"
#include "engine/ui/button.h"
#include "game/foundation/currency.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace ostrel {
class Popup;
}

namespace game {

class Pet_Config;
class Wing_Config;
class CharacterSkin_Config;
class Rarity;

struct Confirm_Pet_Info {
  std::string Title;
  Pet_Config* PetConfig = nullptr;
  std::function<void()> OnConfirm;
  std::function<void()> OnRefuse;
  bool IsAds = false;
  bool UseCurrency = false;
  std::string Description;
  game::CurrencyType CurrencyType = game::CurrencyType::Coin;
  std::string CurrenyValue;
};

struct Confirm_Wing_Info {
  std::string Title;
  Wing_Config* WingConfig = nullptr;
  std::function<void()> OnConfirm;
  std::function<void()> OnRefuse;
  bool IsAds = false;
  bool UseCurrency = false;
  std::string Description;
  game::CurrencyType CurrencyType = game::CurrencyType::Coin;
  std::string CurrenyValue;
};

struct Confirm_CharacterSkin_Info {
  std::string Title;
  std::string Description;
  CharacterSkin_Config* SkinConfig = nullptr;
  std::function<void()> OnConfirm;
  std::function<void()> OnRefuse;
  bool IsAds = false;
};

/// What the item popups share: the two buttons, the two marks, the popup and the one-answer rule.
class ConfirmPopupBase : public engine::Behaviour {
 public:
  ostrel::Popup* Popup() const;
  /// Whether the player has answered; later taps do nothing.
  bool HasAnswered() const { return _answered; }

 protected:
  void OnAwake() override;
  /// Runs `callback` once this popup has closed at the player's or a caller's asking; a popup torn down with
  /// its scene runs none. Then closes.
  void CloseThen(std::function<void()> callback);
  /// Claims the one answer; false when one was given or the popup is closing.
  bool TakeAnswer();
  /// A priced yes: runs `onConfirm` now, as often as the caller leaves the popup open (gems were short).
  void AnswerPriced(const std::function<void()>& onConfirm);
  void ShowMarks(bool isAds);
  virtual void ButtonYes_Onclick() = 0;
  virtual void ButtonNo_OnClick() = 0;
  template <class D>
  static void DescribeButtons(engine::Fields<D>& f) {
    f.template Add<engine::Ref<engine::Button>>("_btnYes", &ConfirmPopupBase::_btnYes)
        .template Add<engine::Ref<engine::Button>>("_btnNo", &ConfirmPopupBase::_btnNo)
        .template Add<engine::Ref<engine::SceneObject>>("_goNormal", &ConfirmPopupBase::_goNormal)
        .template Add<engine::Ref<engine::SceneObject>>("_goAds", &ConfirmPopupBase::_goAds);
  }

  engine::Ref<engine::Button> _btnYes;
  engine::Ref<engine::Button> _btnNo;
  engine::Ref<engine::SceneObject> _goNormal;
  engine::Ref<engine::SceneObject> _goAds;
  engine::Ref<ostrel::Popup> _popup;

 private:
  bool _answered = false;
  bool _closeAsked = false;
};

/// Shows a priced or plain description: the priced group holds the amount, the currency icon and the text.
struct PricedDescription {
  engine::Ref<engine::SceneObject> plain;
  engine::Ref<engine::SceneObject> priced;
  engine::Ref<engine::Text> txtPlain;
  engine::Ref<engine::Text> txtFront;
  engine::Ref<engine::Image> currencyIcon;
  engine::Ref<engine::Text> txtBack;
  void Show(bool useCurrency, CurrencyType type, const std::string& amount, const std::string& description) const;
};

class UIPopupConfirm_Pet : public ConfirmPopupBase {
 public:
  static void Describe(engine::Fields<UIPopupConfirm_Pet>& fields);
  void Construct(Confirm_Pet_Info info);
  const Confirm_Pet_Info& Info() const { return _info; }
  void ButtonYes_Onclick() override;
  void ButtonNo_OnClick() override;

 private:
  engine::Ref<engine::Text> _txtTitle;
  engine::Ref<engine::SceneObject> _descNormal;
  engine::Ref<engine::SceneObject> _decsCurrency;
  engine::Ref<engine::Text> _txtDescriptionNormal;
  engine::Ref<engine::Text> _txtDescCurrencyFront;
  engine::Ref<engine::Image> _currencyThumbnail;
  engine::Ref<engine::Text> _txtDecsCurrencyBack;
  engine::Ref<Rarity> _rarity;
  engine::Ref<engine::Image> _imageFrame;
  engine::Ref<engine::Image> _petIcon;
  engine::Ref<engine::Text> _txtName;
  Confirm_Pet_Info _info;
};

class UIPopupConfirm_Wing : public ConfirmPopupBase {
 public:
  static void Describe(engine::Fields<UIPopupConfirm_Wing>& fields);
  void Construct(Confirm_Wing_Info info);
  const Confirm_Wing_Info& Info() const { return _info; }
  void ButtonYes_Onclick() override;
  void ButtonNo_OnClick() override;

 private:
  engine::Ref<engine::Text> _txtTitle;
  engine::Ref<engine::SceneObject> _decsCurrency;
  engine::Ref<engine::Text> _txtDescriptionNormal;
  engine::Ref<engine::Text> _txtDescCurrencyFront;
  engine::Ref<engine::Image> _currencyThumbnail;
  engine::Ref<engine::Text> _txtDecsCurrencyBack;
  engine::Ref<engine::Image> _thumnail;
  engine::Ref<engine::Text> _txtName;
  Confirm_Wing_Info _info;
};

class UIPopupConfirm_CharacterSkin : public ConfirmPopupBase {
 public:
  static void Describe(engine::Fields<UIPopupConfirm_CharacterSkin>& fields);
  void Construct(Confirm_CharacterSkin_Info info);
  const Confirm_CharacterSkin_Info& Info() const { return _info; }
  void ButtonYes_Onclick() override;
  void ButtonNo_OnClick() override;

 private:
  engine::Ref<engine::Text> _txtTitle;
  engine::Ref<engine::Text> _txtDescription;
  engine::Ref<engine::Image> _thumnail;
  engine::Ref<engine::Text> _txtName;
  Confirm_CharacterSkin_Info _info;
};

/// The plain question: yes runs its callback and leaves closing to the caller; no runs its own and closes.
class UIPopupConfirm : public ConfirmPopupBase {
 public:
  static void Describe(engine::Fields<UIPopupConfirm>& fields);
  void Construct(const std::string& title, const std::string& description, std::function<void()> onConfirm,
                 std::function<void()> onRefuse, bool useAdsIcon);
  void ButtonYes_Onclick() override;
  void ButtonNo_OnClick() override;

 private:
  engine::Ref<engine::Text> _txtTitle;
  engine::Ref<engine::Text> _txtDescription;
  std::function<void()> _onConfirm;
  std::function<void()> _onRefuse;
};

}  // namespace game
