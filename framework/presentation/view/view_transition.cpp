/*
 * Supplies the tweens that make up a view's open and close sequence. While building it, the view
 * hands the sequence first to each extra and then to each transition entity; both ask for their
 * tweens, skip empty ones and place the rest on the shared timeline. Times are in units of the
 * whole open or close, which the view stretches to real seconds. Start and end values are taken
 * from the targets at build time, and closing plays the same tweens backwards.
 */
#include "framework/presentation/view/view_transition.h"

#include "engine/scene/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/presentation/tween/guarded_fade.h"
#include "framework/presentation/tween/tween_codecs.h"
#include "framework/presentation/ui/rect_utils.h"
#include "framework/presentation/view/view.h"

namespace ostrel {

VANTER_TYPE(ostrel::ViewExtra, "Ostrel.ViewExtra", engine::Object);
VANTER_TYPE(ostrel::ViewExtraBackground, "Ostrel.ViewExtraBackground", ostrel::ViewExtra);
VANTER_TYPE(ostrel::ViewTransition, "Ostrel.ViewTransition", engine::Object);
VANTER_TYPE(ostrel::ViewTransitionCanvasGroup, "Ostrel.ViewTransitionCanvasGroup", ostrel::ViewTransition);
VANTER_TYPE(ostrel::ViewTransitionTransform, "Ostrel.ViewTransitionTransform", ostrel::ViewTransition);
VANTER_TYPE(ostrel::ViewTransitionTransformMove, "Ostrel.ViewTransitionTransformMove", ostrel::ViewTransitionTransform);
VANTER_TYPE(ostrel::ViewTransitionTransformRotate, "Ostrel.ViewTransitionTransformRotate",
            ostrel::ViewTransitionTransform);
VANTER_TYPE(ostrel::ViewTransitionTransformScale, "Ostrel.ViewTransitionTransformScale",
            ostrel::ViewTransitionTransform);
VANTER_TYPE(ostrel::ViewTransitionEntity, "Ostrel.ViewTransitionEntity", engine::Behaviour);

void ViewExtra::Apply(View& view, engine::Sequence& sequence) {
  // One unit spans the whole open: with an open duration of 0.3 s the view plays at a time scale
  // of 1 / 0.3, so this tween lasts 0.3 s.
  engine::Tween tween = GetTween(view, 1.0f);
  if (!tween) return;
  // An empty sequence gets its first tween appended; later ones join it, so that extras run side
  // by side instead of one after another.
  if (sequence.Duration(false) <= 0) {
    sequence.Append(tween);
  } else {
    sequence.Join(tween);
  }
}

void ViewExtraBackground::Describe(engine::Fields<ViewExtraBackground>& fields) {
  fields.Add("_closeOnClick", &ViewExtraBackground::_closeOnClick)
      .Add("_sprite", &ViewExtraBackground::_sprite)
      .Add("_color", &ViewExtraBackground::_color);
}

// Besides making the tween, this creates the background object and subscribes to the view, so it
// must run once per view; the view ensures that by building its sequence only when it has none.
engine::Tween ViewExtraBackground::GetTween(View& view, float duration) {
  // The background is created beside the view, not below it, so destroying the view's object would
  // not remove it. The lambda holds a bare pointer to this extra, which the view keeps alive
  // through its list of extras.
  view.onCloseEnd().Add(view, [this] {
    if (_objBG) engine::Engine().Destroy(*_objBG);
  });
  engine::SceneObject& bg =
      CreateRectObject(view.Owner().Name() + " Background", view.Owner().Parent(), view.Owner().SiblingIndex());
  _objBG = engine::Ref<engine::SceneObject>(&bg);
  auto& image = bg.AddComponent<engine::Image>();
  if (_closeOnClick) {
    auto& button = bg.AddComponent<engine::Button>();
    button.SetTransition(engine::SelectableTransition::None);
    button.SetPressScale(1);
    // References, because the close may finish inside the click: with a close duration of 0 the
    // end event destroys the background before ProcessClose returns, so the button is checked
    // again before it is touched.
    engine::Ref<View> owner(&view);
    engine::Ref<engine::Button> self(&button);
    button.onClick.AddListener(view, [owner, self] {
      if (owner) owner->ProcessClose(false).Forget();
      if (self) self->SetInteractable(false);
    });
  }
  image.SetColor(_color);
  if (!_sprite.empty()) image.SetSprite(_sprite);
  // Fades up to the configured alpha, not to 1: a colour with alpha 0.5 runs from 0 to 0.5, and
  // back to 0 on close.
  return GuardedFade(image, _color.a, duration).From(0.0f).SetEase(engine::Ease::Linear);
}

void ViewTransitionCanvasGroup::Describe(engine::Fields<ViewTransitionCanvasGroup>& fields) {
  fields.Add("_ease", &ViewTransitionCanvasGroup::_ease)
      .Add("_keepEnd", &ViewTransitionCanvasGroup::_keepEnd)
      .Add("_alphaEnd", &ViewTransitionCanvasGroup::_alphaEnd)
      .Add("_keepStart", &ViewTransitionCanvasGroup::_keepStart)
      .Add("_alphaStart", &ViewTransitionCanvasGroup::_alphaStart);
}

engine::Tween ViewTransitionCanvasGroup::GetTween(ViewTransitionEntity& entity, float duration) {
  auto* group = entity.GetComponent<engine::CanvasGroup>();
  if (!group) return {};
  // A kept end uses the alpha the group has now. Both values are read before the tween is made, so
  // its From cannot influence them.
  const float end = _keepEnd ? group->Alpha() : _alphaEnd;
  const float start = _keepStart ? group->Alpha() : _alphaStart;
  return GuardedFade(*group, end, duration).From(start).SetEase(_ease);
}

void ViewTransitionTransform::Describe(engine::Fields<ViewTransitionTransform>& fields) {
  fields.Add("_ease", &ViewTransitionTransform::_ease)
      .Add("_keepEnd", &ViewTransitionTransform::_keepEnd)
      .Add("_valueEnd", &ViewTransitionTransform::_valueEnd)
      .Add("_keepStart", &ViewTransitionTransform::_keepStart)
      .Add("_valueStart", &ViewTransitionTransform::_valueStart);
}

engine::Tween ViewTransitionTransformMove::GetTween(ViewTransitionEntity& entity, float duration) {
  engine::RectTransform* rect = entity.rectTransform();
  if (!rect) return {};
  // The accessors hold a reference instead of the raw pointer, so a tween that outlives its
  // rectangle reads zero and writes nothing.
  engine::Ref<engine::RectTransform> target(rect);
  const glm::vec3 current = rect->AnchoredPosition3D();
  return engine::tween::To<glm::vec3>(
             *rect, [target] { return target ? target->AnchoredPosition3D() : glm::vec3(0); },
             [target](const glm::vec3& p) {
               if (target) target->SetAnchoredPosition3D(p);
             },
             End(current), duration)
      .From(Start(current))
      .SetEase(_ease);
}

void ViewTransitionTransformRotate::Describe(engine::Fields<ViewTransitionTransformRotate>& fields) {
  fields.Add("_rotateMode", &ViewTransitionTransformRotate::_rotateMode);
}

engine::Tween ViewTransitionTransformRotate::GetTween(ViewTransitionEntity& entity, float duration) {
  // Rotation and scale work on the plain transform, so unlike the move they need no rectangle.
  engine::Transform& transform = entity.GetTransform();
  const glm::vec3 current = transform.LocalEulerAngles();
  return engine::tween::LocalRotate(transform, End(current), duration, _rotateMode).From(Start(current)).SetEase(_ease);
}

engine::Tween ViewTransitionTransformScale::GetTween(ViewTransitionEntity& entity, float duration) {
  engine::Transform& transform = entity.GetTransform();
  const glm::vec3 current = transform.LocalScale();
  return engine::tween::Scale(transform, End(current), duration).From(Start(current)).SetEase(_ease);
}

void ViewTransitionEntity::Describe(engine::Fields<ViewTransitionEntity>& fields) {
  fields.Add("_duration", &ViewTransitionEntity::_duration)
      .Add("_insertTime", &ViewTransitionEntity::_insertTime)
      .Add("_transitions", &ViewTransitionEntity::_transitions);
}

engine::RectTransform* ViewTransitionEntity::rectTransform() {
  if (!_rectTransform) _rectTransform = engine::Ref<engine::Transform>(&GetTransform());
  // Null when the entity's transform is not a rectangle; the move transition then yields no tween.
  return _rectTransform ? _rectTransform->AsRect() : nullptr;
}

void ViewTransitionEntity::Apply(View& view, engine::Sequence& sequence) {
  for (auto& transition : _transitions) {
    if (!transition) continue;
    engine::Tween tween = transition->GetTween(*this, _duration);
    if (!tween) continue;
    // A positive insert time is a position on the view's timeline: 0.25 with an open duration of
    // 0.3 s starts the tween after 0.075 s. Keep insert time plus duration within 1, since the
    // view waits only for its open or close duration. Zero or less means starting with the others.
    if (_insertTime > 0) {
      sequence.Insert(_insertTime, tween);
    } else if (sequence.Duration(false) <= 0) {
      sequence.Append(tween);
    } else {
      sequence.Join(tween);
    }
  }
}

}  // namespace ostrel
