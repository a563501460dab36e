/*
 * Turns each configured part into a tween and places it in the popup's open sequence; closing
 * plays the same tweens backwards, so no part supplies a closing tween. Apply converts the part's
 * fractions into seconds and calls the virtual GetTween. The background part does more there: it
 * creates a scene object beside the popup and listens to the popup's events to show it again, hide
 * it or destroy it.
 */
#include "framework/presentation/popup/popup_animation.h"

#include <algorithm>

#include "engine/scene/runtime.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "framework/presentation/popup/popup.h"
#include "framework/presentation/tween/guarded_fade.h"
#include "framework/presentation/tween/tween_codecs.h"
#include "framework/presentation/ui/rect_utils.h"

namespace ostrel {

VANTER_TYPE(ostrel::PopupAnimation, "Ostrel.PopupAnimation", engine::Object);
VANTER_TYPE(ostrel::PopupAnimationBackground, "Ostrel.PopupAnimationBackground", ostrel::PopupAnimation);
VANTER_TYPE(ostrel::PopupAnimationFade, "Ostrel.PopupAnimationFade", ostrel::PopupAnimation);
VANTER_TYPE(ostrel::PopupAnimationScale, "Ostrel.PopupAnimationScale", ostrel::PopupAnimation);

namespace {
// Keeps an empty or reversed range from giving a tween of zero or negative length.
constexpr float kMinPartSeconds = 0.01f;
}

void PopupAnimation::Describe(engine::Fields<PopupAnimation>& fields) {
  fields.Add("_durationRange", &PopupAnimation::_durationRange);
}

// With an open duration of 0.4 s and a range of 0.25 to 0.75, the tween lasts 0.2 s and is
// inserted at 0.1 s.
void PopupAnimation::Apply(Popup& popup, engine::Sequence& sequence) {
  const float d = popup.openDuration();
  const float x = _durationRange.x, y = _durationRange.y;
  engine::Tween tween = GetTween(popup, std::max(d * (y - x), kMinPartSeconds));
  if (!tween) return;
  if (d * x > 0) {
    sequence.Insert(d * x, tween);
  } else if (sequence.Duration(false) <= 0) {
    sequence.Append(tween);
  } else {
    sequence.Join(tween);
  }
}

void PopupAnimationBackground::Describe(engine::Fields<PopupAnimationBackground>& fields) {
  fields.Add("_closeOnClick", &PopupAnimationBackground::_closeOnClick)
      .Add("_color", &PopupAnimationBackground::_color);
}

// Must run once per popup, since each call creates another background and adds another pair of
// listeners; Popup ensures that by keeping its sequence.
engine::Tween PopupAnimationBackground::GetTween(Popup& popup, float duration) {
  engine::Ref<Popup> owner(&popup);
  // The background is a sibling of the popup, not a child, so it does not vanish with it and is
  // put away here.
  popup.onCloseEnd().Add(popup, [this, owner] {
    if (!_objBG) return;
    if (owner && owner->deactiveOnClosed()) {
      _objBG->SetActive(false);
    } else {
      engine::Engine().Destroy(*_objBG);
    }
  });
  popup.onOpenStart().Add(popup, [this, owner] {
    if (_objBG && owner && owner->deactiveOnClosed()) {
      _objBG->SetActive(true);
      // Just below the popup: index 4 gives 3, while index 0 stays 0 instead of turning negative.
      _objBG->SetSiblingIndex(std::max(0, owner->Owner().SiblingIndex() - 1));
    }
  });

  engine::SceneObject& bg =
      CreateRectObject(popup.Owner().Name() + " Background", popup.Owner().Parent(), popup.Owner().SiblingIndex());
  _objBG = engine::Ref<engine::SceneObject>(&bg);
  auto& image = bg.AddComponent<engine::Image>();
  if (_closeOnClick) {
    auto& button = bg.AddComponent<engine::Button>();
    button.SetTransition(engine::SelectableTransition::None);
    button.SetPressScale(1);
    button.onClick.AddListener(popup, [owner] {
      // Close respects the lock, so a click beside a locked popup does nothing.
      if (owner) owner->Close();
    });
  }
  image.SetColor(_color);
  const float alphaEnd = _color.a;
  return GuardedFade(image, alphaEnd, duration).From(0.0f).SetEase(engine::Ease::Linear);
}

engine::Tween PopupAnimationFade::GetTween(Popup& popup, float duration) {
  engine::CanvasGroup* group = popup.canvasGroup();
  // The empty tween makes Apply skip this part.
  if (!group) return {};
  return GuardedFade(*group, 1.0f, duration).From(0.0f);
}

void PopupAnimationScale::Describe(engine::Fields<PopupAnimationScale>& fields) {
  fields.Add("_target", &PopupAnimationScale::_target)
      .Add("_scaleStart", &PopupAnimationScale::_scaleStart)
      .Add("_scaleEnd", &PopupAnimationScale::_scaleEnd)
      .Add("_ease", &PopupAnimationScale::_ease);
}

engine::Tween PopupAnimationScale::GetTween(Popup& popup, float duration) {
  engine::Transform& target = _target ? *_target : popup.GetTransform();
  return engine::tween::Scale(target, _scaleEnd, duration).From(_scaleStart).SetEase(_ease);
}

}  // namespace ostrel
