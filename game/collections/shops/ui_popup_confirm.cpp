/*
 * Fills the yes/no popups and turns button taps into one answer. A catalogue's GetConfirm makes
 * the popup from a template, the caller hands its texts and callbacks to Construct, and the taps
 * then go through the shared base. Two flags there decide what a tap may still do: _answered, set
 * when an answer is claimed, and _closeAsked, set when the popup starts to close. An item popup
 * offered for an advertisement closes first and calls back when the close ends, a priced Yes calls
 * back at once, and the plain question calls back without waiting for a close.
 */
#include "game/collections/shops/ui_popup_confirm.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/presentation/popup/popup.h"
#include "framework/presentation/popup/popup_manager.h"
#include "game/collections/wings/wing_config.h"
#include "game/foundation/character_skin.h"
#include "game/foundation/model_thumbnails.h"
#include "game/foundation/pet_records.h"
#include "game/foundation/rarity.h"

namespace game {

VANTER_TYPE(game::UIPopupConfirm_Pet, "Game.UIPopupConfirm_Pet", engine::Behaviour);
VANTER_TYPE(game::UIPopupConfirm_Wing, "Game.UIPopupConfirm_Wing", engine::Behaviour);
// The first part of this registered name differs from the other three; the strings are the
// registered names, so keep them as they stand.
VANTER_TYPE(game::UIPopupConfirm_CharacterSkin, "Torvane.UIPopupConfirm_CharacterSkin", engine::Behaviour);
VANTER_TYPE(game::UIPopupConfirm, "Game.UIPopupConfirm", engine::Behaviour);

namespace {

// Used for a pet's name when its rarity has a visible outline colour.
constexpr float kNameOutlineWidth = 3;

// An empty reference is skipped, so a popup template may leave this part out.
void Show(const engine::Ref<engine::SceneObject>& o, bool shown) {
  if (engine::SceneObject* so = o.Get()) so->SetActive(shown);
}

void SetLabel(const engine::Ref<engine::Text>& t, const std::string& value) {
  if (engine::Text* text = t.Get()) text->SetText(value);
}

/// The popup's component of type T, made from `templatePath`; none (the popup closed again) when it has none.
template <class T>
T* CreateConfirm(const std::string& templatePath) {
  // Three cases give null: no path, no popup made, or a popup without a T. The last one is closed
  // again, so that no unfilled popup stays on screen.
  if (templatePath.empty()) return nullptr;
  ostrel::Popup* popup = ostrel::PopupManager::Create(templatePath);
  if (!popup) return nullptr;
  if (T* confirm = popup->Owner().GetComponent<T>()) return confirm;
  popup->CloseForced(true);
  return nullptr;
}

}  // namespace

// ---- shared ----

ostrel::Popup* ConfirmPopupBase::Popup() const {
  return _popup.Get();
}

// A popup reference that is already set is kept; otherwise the popup is looked up among this
// object's own components. The close-start handler records any close, whether it came from a
// button or from a caller, and that flag is what TakeAnswer, AnswerPriced and CloseThen rely on.
void ConfirmPopupBase::OnAwake() {
  if (!_popup) _popup = engine::Ref<ostrel::Popup>(GetComponent<ostrel::Popup>());
  if (ostrel::Popup* p = _popup.Get()) p->onCloseStart().Add(*this, [this] { _closeAsked = true; });
  if (engine::Button* b = _btnYes.Get()) b->onClick.AddListener(this, &ConfirmPopupBase::ButtonYes_Onclick);
  if (engine::Button* b = _btnNo.Get()) b->onClick.AddListener(this, &ConfirmPopupBase::ButtonNo_OnClick);
}

// The flag is set before the caller acts on the answer, so a second tap during the closing
// animation gets false and runs no callback twice.
bool ConfirmPopupBase::TakeAnswer() {
  if (_answered || _closeAsked) return false;
  _answered = true;
  return true;
}

void ConfirmPopupBase::AnswerPriced(const std::function<void()>& onConfirm) {
  // The caller pays and closes this popup, or opens the more-gems popup and leaves it open for another try.
  if (_answered || _closeAsked) return;
  // The callback may start the popup's close, which sets _closeAsked through the close-start
  // handler. If it did, the answer is final; if not, as when the gems were short, _answered stays
  // false and both buttons still work.
  if (onConfirm) onConfirm();
  if (_closeAsked) _answered = true;
}

// With no popup there is no close to wait for, so the callback runs at once. An empty callback is
// checked for because calling an empty std::function throws.
void ConfirmPopupBase::CloseThen(std::function<void()> callback) {
  ostrel::Popup* p = _popup.Get();
  if (!p) {
    if (callback) callback();
    return;
  }
  if (callback) {
    // The close end is also raised when the scene tears the popup down; only a close that was asked for answers.
    p->onCloseEnd().Add(*this, [this, callback = std::move(callback)] {
      if (_closeAsked) callback();
    });
  }
  // The close comes after the handler is added, so that a close which ends at once is still heard.
  p->Close();
}

// One of the two marks is shown and the other hidden, whatever the template had switched on.
void ConfirmPopupBase::ShowMarks(bool isAds) {
  Show(_goNormal, !isAds);
  Show(_goAds, isAds);
}

// Switches between the two groups and fills the one shown. The member's name hides the free Show
// helper in here, so the switching is written out.
void PricedDescription::Show(bool useCurrency, CurrencyType type, const std::string& amount,
                             const std::string& description) const {
  if (engine::SceneObject* o = plain.Get()) o->SetActive(!useCurrency);
  if (engine::SceneObject* o = priced.Get()) o->SetActive(useCurrency);
  if (!useCurrency) {
    SetLabel(txtPlain, description);
    return;
  }
  if (engine::Image* icon = currencyIcon.Get()) {
    // A currency without a small thumbnail leaves the template's own icon in place.
    const std::string sprite = FactoryCurrency::GetInfo(type).ThumbnailSmall;
    if (!sprite.empty()) icon->SetSprite(sprite);
  }
  // The amount stands in front and the description behind it: "500" and " to get this pet?" read
  // as one line.
  SetLabel(txtFront, amount);
  SetLabel(txtBack, description);
}

// ---- pet ----

void UIPopupConfirm_Pet::Describe(engine::Fields<UIPopupConfirm_Pet>& f) {
  // The strings, odd spellings included, are the names the fields are registered under, so
  // renaming a member must leave its string alone.
  f.Add("_txtTitle", &UIPopupConfirm_Pet::_txtTitle)
      .Add("_descNormal", &UIPopupConfirm_Pet::_descNormal)
      .Add("_decsCurrency", &UIPopupConfirm_Pet::_decsCurrency)
      .Add("_txtDescriptionNormal", &UIPopupConfirm_Pet::_txtDescriptionNormal)
      .Add("_txtDescCurrencyFront", &UIPopupConfirm_Pet::_txtDescCurrencyFront)
      .Add("_currencyThumbnail", &UIPopupConfirm_Pet::_currencyThumbnail)
      .Add("_txtDecsCurrencyBack", &UIPopupConfirm_Pet::_txtDecsCurrencyBack)
      .Add("_rarity", &UIPopupConfirm_Pet::_rarity);
  DescribeButtons(f);
  // _popup is a member of the base class, so its pointer has the base's type and the field type
  // has to be spelled out. If it stays empty, OnAwake looks the popup up.
  f.Add("_imageFrame", &UIPopupConfirm_Pet::_imageFrame)
      .Add("_petIcon", &UIPopupConfirm_Pet::_petIcon)
      .Add("_txtName", &UIPopupConfirm_Pet::_txtName)
      .template Add<engine::Ref<ostrel::Popup>>("_popup", &UIPopupConfirm_Pet::_popup);
}

// The info is stored first and read from _info afterwards, since the parameter has been moved
// from. The buttons later take their callbacks from the same copy.
void UIPopupConfirm_Pet::Construct(Confirm_Pet_Info info) {
  _info = std::move(info);
  SetLabel(_txtTitle, _info.Title);
  // The values are matched to the struct's fields by position. Three of them are text references,
  // so swapping two would still compile and put the words in the wrong label.
  PricedDescription{_descNormal,           _decsCurrency,      _txtDescriptionNormal,
                    _txtDescCurrencyFront, _currencyThumbnail, _txtDecsCurrencyBack}
      .Show(_info.UseCurrency, _info.CurrencyType, _info.CurrenyValue, _info.Description);
  // Without a config the picture, name and badge keep what the template holds, while the texts and
  // marks are still set.
  if (Pet_Config* pet = _info.PetConfig) {
    const RarityConfig look = FactoryRarity::Get(pet->RarityType);
    if (engine::Image* frame = _imageFrame.Get(); frame && !look.Frame.empty()) frame->SetSprite(look.Frame);
    if (engine::Image* icon = _petIcon.Get()) ModelThumbnails::Apply(*icon, pet->Thumbnail, pet->AssetReference.path);
    if (engine::Text* name = _txtName.Get()) {
      name->SetText(pet->Name);
      // An outline colour with zero alpha gets width 0, so an outline left in the template does
      // not remain.
      name->SetOutline(look.MaterialOutline, look.MaterialOutline.a > 0 ? kNameOutlineWidth : 0);
    }
    if (Rarity* badge = _rarity.Get()) badge->Show(pet->RarityType);
  }
  ShowMarks(_info.IsAds);
}

// A priced Yes must not claim the answer up front, because the payment may fail and the player may
// try again. For an advertisement the answer is claimed and the callback waits for the close.
void UIPopupConfirm_Pet::ButtonYes_Onclick() {
  if (_info.UseCurrency) {
    AnswerPriced(_info.OnConfirm);
    return;
  }
  if (!TakeAnswer()) return;
  CloseThen(_info.OnConfirm);
}

// Works for both kinds of offer, also after a priced Yes that left the popup open.
void UIPopupConfirm_Pet::ButtonNo_OnClick() {
  if (!TakeAnswer()) return;
  CloseThen(_info.OnRefuse);
}

}  // namespace game

namespace game {

// ---- wing ----

void UIPopupConfirm_Wing::Describe(engine::Fields<UIPopupConfirm_Wing>& f) {
  f.Add("_txtTitle", &UIPopupConfirm_Wing::_txtTitle)
      .Add("_decsCurrency", &UIPopupConfirm_Wing::_decsCurrency)
      .Add("_txtDescriptionNormal", &UIPopupConfirm_Wing::_txtDescriptionNormal)
      .Add("_txtDescCurrencyFront", &UIPopupConfirm_Wing::_txtDescCurrencyFront)
      .Add("_currencyThumbnail", &UIPopupConfirm_Wing::_currencyThumbnail)
      .Add("_txtDecsCurrencyBack", &UIPopupConfirm_Wing::_txtDecsCurrencyBack);
  DescribeButtons(f);
  // Here too the inherited _popup needs its type given.
  f.Add("_thumnail", &UIPopupConfirm_Wing::_thumnail)
      .Add("_txtName", &UIPopupConfirm_Wing::_txtName)
      .template Add<engine::Ref<ostrel::Popup>>("_popup", &UIPopupConfirm_Wing::_popup);
}

void UIPopupConfirm_Wing::Construct(Confirm_Wing_Info info) {
  _info = std::move(info);
  SetLabel(_txtTitle, _info.Title);
  // This popup has no separate group for the plain text, so the label's own object is switched
  // instead. Without a label the reference stays empty and Show skips it.
  engine::Ref<engine::SceneObject> plain;
  if (engine::Text* t = _txtDescriptionNormal.Get()) plain = engine::Ref<engine::SceneObject>(&t->Owner());
  PricedDescription{
      plain, _decsCurrency, _txtDescriptionNormal, _txtDescCurrencyFront, _currencyThumbnail, _txtDecsCurrencyBack}
      .Show(_info.UseCurrency, _info.CurrencyType, _info.CurrenyValue, _info.Description);
  if (Wing_Config* wing = _info.WingConfig) {
    if (engine::Image* icon = _thumnail.Get())
      ModelThumbnails::Apply(*icon, wing->Thumbnail, wing->AssetReference.path);
    SetLabel(_txtName, wing->WingName);
  }
  ShowMarks(_info.IsAds);
}

// The same split as for pets: a price calls back while the popup is open, an advertisement after
// it has closed.
void UIPopupConfirm_Wing::ButtonYes_Onclick() {
  if (_info.UseCurrency) {
    AnswerPriced(_info.OnConfirm);
    return;
  }
  if (!TakeAnswer()) return;
  CloseThen(_info.OnConfirm);
}

void UIPopupConfirm_Wing::ButtonNo_OnClick() {
  if (!TakeAnswer()) return;
  CloseThen(_info.OnRefuse);
}

// ---- skin ----

void UIPopupConfirm_CharacterSkin::Describe(engine::Fields<UIPopupConfirm_CharacterSkin>& f) {
  f.Add("_txtTitle", &UIPopupConfirm_CharacterSkin::_txtTitle)
      .Add("_txtDescription", &UIPopupConfirm_CharacterSkin::_txtDescription);
  DescribeButtons(f);
  f.Add("_thumnail", &UIPopupConfirm_CharacterSkin::_thumnail)
      .Add("_txtName", &UIPopupConfirm_CharacterSkin::_txtName)
      .template Add<engine::Ref<ostrel::Popup>>("_popup", &UIPopupConfirm_CharacterSkin::_popup);
}

// A skin offer carries no price, so there is one description label and no currency group to
// switch.
void UIPopupConfirm_CharacterSkin::Construct(Confirm_CharacterSkin_Info info) {
  _info = std::move(info);
  SetLabel(_txtTitle, _info.Title);
  SetLabel(_txtDescription, _info.Description);
  if (CharacterSkin_Config* skin = _info.SkinConfig) {
    if (engine::Image* icon = _thumnail.Get())
      ModelThumbnails::Apply(*icon, skin->Thumbnail, skin->AssetReference.path);
    SetLabel(_txtName, skin->SkinName);
  }
  ShowMarks(_info.IsAds);
}

// With no priced case, Yes and No both claim the answer and wait for the close.
void UIPopupConfirm_CharacterSkin::ButtonYes_Onclick() {
  if (!TakeAnswer()) return;
  CloseThen(_info.OnConfirm);
}

void UIPopupConfirm_CharacterSkin::ButtonNo_OnClick() {
  if (!TakeAnswer()) return;
  CloseThen(_info.OnRefuse);
}

// ---- plain question ----

void UIPopupConfirm::Describe(engine::Fields<UIPopupConfirm>& f) {
  // _popup is not registered for this type, so OnAwake has to find it among the object's
  // components.
  f.Add("_txtTitle", &UIPopupConfirm::_txtTitle).Add("_txtDescription", &UIPopupConfirm::_txtDescription);
  DescribeButtons(f);
}

// The callbacks are kept as members in place of an info struct; the texts are written straight to
// the labels.
void UIPopupConfirm::Construct(const std::string& title, const std::string& description,
                               std::function<void()> onConfirm, std::function<void()> onRefuse, bool useAdsIcon) {
  _onConfirm = std::move(onConfirm);
  _onRefuse = std::move(onRefuse);
  SetLabel(_txtTitle, title);
  SetLabel(_txtDescription, description);
  ShowMarks(useAdsIcon);
}

void UIPopupConfirm::ButtonYes_Onclick() {
  // The plain question stays open after Yes (its caller decides), so Yes takes no answer and No still works.
  if (HasAnswered()) return;
  if (_onConfirm) _onConfirm();
}

// The answer is claimed first, so a second tap does nothing. The refusal runs before the close
// starts, unlike in the item popups, where it waits for the end.
void UIPopupConfirm::ButtonNo_OnClick() {
  if (!TakeAnswer()) return;
  if (_onRefuse) _onRefuse();
  if (ostrel::Popup* p = Popup()) p->Close();
}

// ---- the catalogues' offer popups ----

UIPopupConfirm_Pet* FactoryPet::GetConfirm() {
  // The result may be null, and a popup that was made is still unfilled: the caller has to check
  // it and call Construct.
  return CreateConfirm<UIPopupConfirm_Pet>(PopupConfirmTemplate());
}

UIPopupConfirm_Wing* FactoryWing::GetConfirm() {
  return CreateConfirm<UIPopupConfirm_Wing>(Instance()->_confirmPopup.path);
}

UIPopupConfirm_CharacterSkin* FactoryCharacterSkin::GetConfirm() {
  return CreateConfirm<UIPopupConfirm_CharacterSkin>(ConfirmPopup().path);
}

}  // namespace game
