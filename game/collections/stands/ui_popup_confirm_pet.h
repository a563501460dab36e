#pragma once
// The yes/no popup about one pet: the pet offer of a pet stand, and the inventory's delete question. It shows
// the pet in its rarity frame with its name and rarity badge, and either a plain question or a price. Yes on a
// plain or advertisement question closes first and confirms once closed; yes on a price confirms at once and
// leaves the popup open for the caller, who closes it when the payment succeeds. The popup takes one answer:
// after yes or no, the buttons do nothing more.

#include <functional>
#include <string>

#include "framework/core/mono_cached.h"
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
class Rarity;

struct Confirm_Pet_Info {
  std::string Title;
  Pet_Config* PetConfig = nullptr;
  std::function<void()> OnConfirm;
  std::function<void()> OnRefuse;
  bool IsAds = false;
  bool UseCurrency = false;
  std::string Description;  ///< The question; behind the amount when priced.
  game::CurrencyType CurrencyType = game::CurrencyType::Coin;
  std::string CurrenyValue;  ///< The amount, shown as typed.
};

class UIPopupConfirm_Pet : public ostrel::MonoCached {
 public:
  static void Describe(engine::Fields<UIPopupConfirm_Pet>& fields);
  void Construct(Confirm_Pet_Info info);
  ostrel::Popup* Popup();
  void ButtonYes_Onclick();
  void ButtonNo_OnClick();

 protected:
  void OnAwake() override;

 private:
  void CloseThen(std::function<void()> callback);

  engine::Ref<engine::Text> _txtTitle;
  engine::Ref<engine::SceneObject> _descNormal;
  engine::Ref<engine::SceneObject> _decsCurrency;
  engine::Ref<engine::Text> _txtDescriptionNormal;
  engine::Ref<engine::Text> _txtDescCurrencyFront;
  engine::Ref<engine::Image> _currencyThumbnail;
  engine::Ref<engine::Text> _txtDecsCurrencyBack;
  engine::Ref<Rarity> _rarity;
  engine::Ref<engine::Button> _btnYes;
  engine::Ref<engine::Button> _btnNo;
  engine::Ref<engine::SceneObject> _goNormal;
  engine::Ref<engine::SceneObject> _goAds;
  engine::Ref<engine::Image> _imageFrame;
  engine::Ref<engine::Image> _petIcon;
  engine::Ref<engine::Text> _txtName;
  Confirm_Pet_Info _info;
  engine::Ref<ostrel::Popup> _popup;
  bool _answered = false;
};

}  // namespace game
