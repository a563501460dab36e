/*
 * Turns pointer events into the direction of one reusable scale tween: down and re-entry play it
 * forward, up and exit play it back. Exit keeps the down flag, so sliding back on shrinks the
 * target again. Disabling restores the released scale and drops the tween.
 */
#include "framework/presentation/ui/ui_graphic_pressable.h"

#include <cmath>

#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"

namespace ostrel {

VANTER_TYPE(ostrel::UIGraphicPressable, "Ostrel.UIGraphicPressable", engine::Behaviour);

void UIGraphicPressable::Describe(engine::Fields<UIGraphicPressable>& fields) {
  fields.Add("_tfTarget", &UIGraphicPressable::_tfTarget)
      .Add("_scaleValue", &UIGraphicPressable::_scaleValue)
      .Add("_scaleSpeed", &UIGraphicPressable::_scaleSpeed);
}

void UIGraphicPressable::OnAwake() {
  if (!_tfTarget) _tfTarget = engine::Ref<engine::Transform>(&GetTransform());
}

// With scales 1 and 0.9 and speed 1 the tween lasts 0.1 s. Later changes to the scale fields count
// only after OnDisable has dropped it. Without a target the returned handle is empty.
engine::Tween& UIGraphicPressable::PressTween() {
  if (!_tween && _tfTarget) {
    // A zero speed would never arrive; it snaps instead.
    float duration = _scaleSpeed > 0 ? std::abs(_scaleValue.x - _scaleValue.y) / _scaleSpeed : 0;
    _tween = engine::tween::Scale(*_tfTarget, _scaleValue.y, duration)
                 .From(_scaleValue.x)
                 .SetUpdate(true)
                 .SetAutoKill(false)
                 .SetTarget(*_tfTarget);
    _tween.Rewind();
  }
  return _tween;
}

void UIGraphicPressable::OnPointerDown(engine::PointerEventData& data) {
  if (!CanPress()) return;
  _isDown = true;
  PressTween().PlayForward();
}

void UIGraphicPressable::OnPointerUp(engine::PointerEventData& data) {
  _isDown = false;
  PressTween().PlayBackwards();
}

void UIGraphicPressable::OnPointerEnter(engine::PointerEventData& data) {
  if (_isDown) PressTween().PlayForward();
}

void UIGraphicPressable::OnPointerExit(engine::PointerEventData& data) {
  if (_isDown) PressTween().PlayBackwards();
}

void UIGraphicPressable::OnDisable() {
  if (_tween) {
    _tween.Rewind();
    _tween.Kill();
  }
  // Emptying the handle lets the next press build a new tween.
  _tween = {};
}

void UIGraphicPressable::OnDestroy() {
  _tween.Kill();
}

}  // namespace ostrel
