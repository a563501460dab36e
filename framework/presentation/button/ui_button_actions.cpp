/*
 * Connects buttons to ready-made actions, so content can use them by setting described fields
 * instead of writing code. UIButtonBase subscribes the click and calls Button_OnClick, and each
 * override here hands the work straight to another part of the framework. The two closing buttons
 * look up their target at click time, while the others act on what their fields hold.
 */
#include "framework/presentation/button/ui_button_actions.h"

#include "framework/presentation/audio/audio_config.h"
#include "framework/presentation/audio/audio_manager.h"
#include "framework/presentation/collect/c_collect.h"
#include "framework/presentation/collect/c_collect_config.h"
#include "framework/presentation/popup/popup.h"
#include "framework/presentation/toast/ui_notification_text.h"
#include "framework/presentation/view/view.h"

namespace ostrel {

VANTER_TYPE(ostrel::UIButtonClosePopup, "Ostrel.UIButtonClosePopup", ostrel::UIButtonBase);
VANTER_TYPE(ostrel::UIButtonCloseView, "Ostrel.UIButtonCloseView", ostrel::UIButtonBase);
VANTER_TYPE(ostrel::UIButtonPushToast, "Ostrel.UIButtonPushToast", ostrel::UIButtonBase);
VANTER_TYPE(ostrel::UIButtonPlaySound, "Ostrel.UIButtonPlaySound", ostrel::UIButtonBase);
VANTER_TYPE(ostrel::UIButtonVibrate, "Ostrel.UIButtonVibrate", ostrel::UIButtonBase);
VANTER_TYPE(ostrel::UIButtonCollect, "Ostrel.UIButtonCollect", ostrel::UIButtonBase);

void UIButtonClosePopup::Button_OnClick() {
  // The popup is searched for at each click, so the button can be moved to another popup; with
  // none above it the click does nothing.
  if (auto* popup = GetComponentInParent<Popup>()) popup->Close();
}

void UIButtonCloseView::Button_OnClick() {
  if (auto* view = GetComponentInParent<View>()) view->Close();
}

void UIButtonPushToast::Describe(engine::Fields<UIButtonPushToast>& fields) {
  fields.Add("_message", &UIButtonPushToast::_message);
}
void UIButtonPushToast::Button_OnClick() {
  UINotificationText::Push(_message);
}

void UIButtonVibrate::Describe(engine::Fields<UIButtonVibrate>& fields) {
  fields.Add("_type", &UIButtonVibrate::_type);
}
void UIButtonVibrate::Button_OnClick() {
  // Init comes first at each click, so the button does not count on other code having called it.
  Vibration::Init();
  Vibration::Vibrate(_type);
}

void UIButtonPlaySound::Describe(engine::Fields<UIButtonPlaySound>& fields) {
  fields.Add("_config", &UIButtonPlaySound::_config);
}
void UIButtonPlaySound::Button_OnClick() {
  AudioManager::Play(_config.Get(), false);
}

void UIButtonCollect::Describe(engine::Fields<UIButtonCollect>& fields) {
  fields.Add("_config", &UIButtonCollect::_config).Add("_amount", &UIButtonCollect::_amount);
}
void UIButtonCollect::Button_OnClick() {
  // Without a configuration there is no receiver to look up, so the click is ignored.
  if (_config) CCollectHelper::Spawn(_config.Get(), _amount, GetTransform().Position());
}

}  // namespace ostrel
