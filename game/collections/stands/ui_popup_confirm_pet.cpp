/*
 * Builds a yes/no popup about a pet and reports the answer through callbacks. GetConfirm makes the
 * popup, OnAwake wires the buttons, and Construct takes the texts, the pet and the callbacks,
 * which stay in _info until a button is pressed. Answers that close the popup go through
 * CloseThen, which delays the callback until the close has ended; a priced yes calls back
 * directly.
 */
#include "game/collections/stands/ui_popup_confirm_pet.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/presentation/popup/popup.h"
#include "framework/presentation/popup/popup_manager.h"
#include "game/foundation/model_thumbnails.h"
#include "game/foundation/pet_records.h"
#include "game/foundation/rarity.h"

namespace game {

VANTER_TYPE(game::UIPopupConfirm_Pet, "Game.UIPopupConfirm_Pet", engine::Behaviour);

namespace {
// Scene references may be left unassigned; such a part is skipped and the rest of the popup is
// still filled.
void Show(const engine::Ref<engine::SceneObject>& object, bool visible) {
  if (engine::SceneObject* o = object.Get()) o->SetActive(visible);
}
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.Get()) t->SetText(value);
}
}  // namespace

// Gives none when no template is set, the popup can't be made or it lacks this component, so
// callers must check the result before Construct.
UIPopupConfirm_Pet* FactoryPet::GetConfirm() {
  const std::string& path = PopupConfirmTemplate();
  if (path.empty()) return nullptr;
  ostrel::Popup* popup = ostrel::PopupManager::Create(path);
  return popup ? popup->GetComponent<UIPopupConfirm_Pet>() : nullptr;
}

void UIPopupConfirm_Pet::Describe(engine::Fields<UIPopupConfirm_Pet>& fields) {
  fields.Add("_txtTitle", &UIPopupConfirm_Pet::_txtTitle)
      .Add("_descNormal", &UIPopupConfirm_Pet::_descNormal)
      .Add("_decsCurrency", &UIPopupConfirm_Pet::_decsCurrency)
      .Add("_txtDescriptionNormal", &UIPopupConfirm_Pet::_txtDescriptionNormal)
      .Add("_txtDescCurrencyFront", &UIPopupConfirm_Pet::_txtDescCurrencyFront)
      .Add("_currencyThumbnail", &UIPopupConfirm_Pet::_currencyThumbnail)
      .Add("_txtDecsCurrencyBack", &UIPopupConfirm_Pet::_txtDecsCurrencyBack)
      .Add("_rarity", &UIPopupConfirm_Pet::_rarity)
      .Add("_btnYes", &UIPopupConfirm_Pet::_btnYes)
      .Add("_btnNo", &UIPopupConfirm_Pet::_btnNo)
      .Add("_goNormal", &UIPopupConfirm_Pet::_goNormal)
      .Add("_goAds", &UIPopupConfirm_Pet::_goAds)
      .Add("_imageFrame", &UIPopupConfirm_Pet::_imageFrame)
      .Add("_petIcon", &UIPopupConfirm_Pet::_petIcon)
      .Add("_txtName", &UIPopupConfirm_Pet::_txtName)
      .Add("_popup", &UIPopupConfirm_Pet::_popup);
}

ostrel::Popup* UIPopupConfirm_Pet::Popup() {
  // Looked up on the first call unless the scene assigned it, so callers needn't wait for OnAwake.
  if (!_popup) _popup = engine::Ref<ostrel::Popup>(GetComponent<ostrel::Popup>());
  return _popup.Get();
}

void UIPopupConfirm_Pet::OnAwake() {
  Popup();
  if (engine::Button* b = _btnYes.Get()) b->onClick.AddListener(this, &UIPopupConfirm_Pet::ButtonYes_Onclick);
  if (engine::Button* b = _btnNo.Get()) b->onClick.AddListener(this, &UIPopupConfirm_Pet::ButtonNo_OnClick);
}

void UIPopupConfirm_Pet::Construct(Confirm_Pet_Info info) {
  _info = std::move(info);
  SetText(_txtTitle, _info.Title);
  Show(_descNormal, !_info.UseCurrency);
  Show(_decsCurrency, _info.UseCurrency);
  if (_info.UseCurrency) {
    const std::string icon = FactoryCurrency::GetInfo(_info.CurrencyType).ThumbnailSmall;
    if (engine::Image* image = _currencyThumbnail.Get(); image && !icon.empty()) image->SetSprite(icon);
    SetText(_txtDescCurrencyFront, _info.CurrenyValue);
    SetText(_txtDecsCurrencyBack, _info.Description);
  } else {
    SetText(_txtDescriptionNormal, _info.Description);
  }
  if (const Pet_Config* pet = _info.PetConfig) {
    const RarityConfig look = FactoryRarity::Get(pet->RarityType);
    if (engine::Image* frame = _imageFrame.Get(); frame && !look.Frame.empty()) frame->SetSprite(look.Frame);
    if (engine::Image* icon = _petIcon.Get()) ModelThumbnails::Apply(*icon, pet->Thumbnail, pet->AssetReference.path);
    if (engine::Text* name = _txtName.Get()) {
      name->SetText(pet->Name);
      // An outline colour with zero alpha counts as none and leaves the text's own outline;
      // otherwise only the colour is new, as the current width is passed back.
      if (look.MaterialOutline.a > 0) name->SetOutline(look.MaterialOutline, name->OutlineWidth());
    }
    if (Rarity* badge = _rarity.Get()) badge->Show(pet->RarityType);
  }
  Show(_goNormal, !_info.IsAds);
  Show(_goAds, _info.IsAds);
}

void UIPopupConfirm_Pet::CloseThen(std::function<void()> callback) {
  ostrel::Popup* popup = Popup();
  if (!popup) return;
  // The callback is attached before Close, so it can't miss a close that ends at once.
  if (callback) popup->onCloseEnd().Add(*this, std::move(callback));
  popup->Close();
}

void UIPopupConfirm_Pet::ButtonYes_Onclick() {
  if (_answered) return;
  if (_info.UseCurrency) {
    // The caller pays and closes; a refused payment leaves the question open for another try.
    if (_info.OnConfirm) _info.OnConfirm();
    return;
  }
  // Set before closing, because another press during the close would otherwise add a second
  // callback to onCloseEnd and the answer would be acted on twice.
  _answered = true;
  CloseThen(_info.OnConfirm);
}

void UIPopupConfirm_Pet::ButtonNo_OnClick() {
  if (_answered) return;
  _answered = true;
  CloseThen(_info.OnRefuse);
}

}  // namespace game
