/*
 * Keeps a popup's dismiss button out of sight until the popup has opened and an extra delay has
 * passed, then scales it up. One tween handle serves both stages, first the delayed call and then
 * the scaling, so OnDestroy can stop whichever is pending. A click tells the listeners and then
 * closes the popup.
 */
#include "game/foundation/ui_button_no_thank.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/ease_names.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "framework/presentation/popup/popup.h"

namespace game {

VANTER_TYPE(game::UIButtonNoThank, "Game.UIButtonNoThank", engine::Behaviour);

void UIButtonNoThank::Describe(engine::Fields<UIButtonNoThank>& fields) {
  fields.Add("_popup", &UIButtonNoThank::_popup)
      .Add("_delay", &UIButtonNoThank::_delay)
      .Add("_scaleDuration", &UIButtonNoThank::_scaleDuration)
      .Add("_ease", &UIButtonNoThank::_ease)
      .Add("OnClick", &UIButtonNoThank::OnClick);
}

void UIButtonNoThank::OnCreated() {
  UIButtonBase::OnCreated();
  if (!_popup) _popup = engine::Ref<ostrel::Popup>(GetComponentInParent<ostrel::Popup>());
  ostrel::Popup* popup = _popup.Get();
  if (!popup) {
    engine::Log::Warning("{}: UIButtonNoThank has no popup to close; it shows at once", Owner().Path());
    return;
  }
  engine::Transform& transform = GetTransform();
  transform.SetLocalScale(glm::vec3(0));
  engine::Ref<UIButtonNoThank> self(this);
  // With an open duration of 0.3 and a delay of 1, scaling begins 1.3 seconds after creation.
  _tween = engine::tween::DelayedCall(popup->openDuration() + _delay, [self] {
    if (UIButtonNoThank* button = self.Get())
      button->_tween = engine::tween::Scale(button->GetTransform(), 1.0f, button->_scaleDuration)
                           .SetEase(button->_ease)
                           .SetTarget(button->Owner());
  });
  _tween.SetTarget(Owner());
}

void UIButtonNoThank::Button_OnClick() {
  // Disabled first, so further taps cannot raise the events again while the popup closes.
  if (engine::Button* widget = button()) widget->SetInteractable(false);
  OnClick.Invoke();
  ActionOnClick.Raise();
  if (ostrel::Popup* popup = _popup.Get()) popup->Close();
}

void UIButtonNoThank::OnDestroy() {
  _tween.Kill();
}

}  // namespace game
