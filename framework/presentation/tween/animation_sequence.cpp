/*
 * Builds one tween sequence out of a component's authored steps and drives it from the object's
 * enable, disable and destroy events. InitSequence makes the empty sequence first, then walks the
 * steps, and these add themselves to it through building(). An action step resolves its target,
 * measures the present value, makes a tween with an explicit start and then writes the end value
 * to the target. That write is what links the steps: the next one reads its start from the target
 * itself, so the list order is part of the result.
 */
#include "framework/presentation/tween/animation_sequence.h"

#include <cmath>

#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/presentation/tween/guarded_fade.h"
#include "framework/presentation/tween/tween_codecs.h"

namespace ostrel {

VANTER_TYPE(ostrel::AnimationSequence, "Ostrel.AnimationSequence", engine::Behaviour);
// For the step classes the last argument repeats the C++ base class, so a step moved under another
// base must be changed here as well as in the header.
VANTER_TYPE(ostrel::AnimationSequenceStep, "Ostrel.AnimationSequenceStep", engine::Object);
VANTER_TYPE(ostrel::AnimationSequenceStepAction, "Ostrel.AnimationSequenceStepAction", ostrel::AnimationSequenceStep);
VANTER_TYPE(ostrel::AnimationSequenceStepCallback, "Ostrel.AnimationSequenceStepCallback",
            ostrel::AnimationSequenceStep);
VANTER_TYPE(ostrel::AnimationSequenceStepInterval, "Ostrel.AnimationSequenceStepInterval",
            ostrel::AnimationSequenceStep);
VANTER_TYPE(ostrel::AnimationSequenceStepCanvasGroup, "Ostrel.AnimationSequenceStepCanvasGroup",
            ostrel::AnimationSequenceStepAction);
VANTER_TYPE(ostrel::AnimationSequenceStepGraphicColor, "Ostrel.AnimationSequenceStepGraphicColor",
            ostrel::AnimationSequenceStepAction);
VANTER_TYPE(ostrel::AnimationSequenceStepSpriteRenderer, "Ostrel.AnimationSequenceStepSpriteRenderer",
            ostrel::AnimationSequenceStepGraphicColor);
VANTER_TYPE(ostrel::AnimationSequenceStepRectTransform, "Ostrel.AnimationSequenceStepRectTransform",
            ostrel::AnimationSequenceStepAction);
VANTER_TYPE(ostrel::AnimationSequenceStepTransform, "Ostrel.AnimationSequenceStepTransform",
            ostrel::AnimationSequenceStepAction);
VANTER_TYPE(ostrel::AnimationSequenceStepRectTransformAnchorPos, "Ostrel.AnimationSequenceStepRectTransformAnchorPos",
            ostrel::AnimationSequenceStepRectTransform);
VANTER_TYPE(ostrel::AnimationSequenceStepRectTransformAnchorPos3D,
            "Ostrel.AnimationSequenceStepRectTransformAnchorPos3D", ostrel::AnimationSequenceStepRectTransform);
VANTER_TYPE(ostrel::AnimationSequenceStepTransformMove, "Ostrel.AnimationSequenceStepTransformMove",
            ostrel::AnimationSequenceStepTransform);
VANTER_TYPE(ostrel::AnimationSequenceStepTransformRotate, "Ostrel.AnimationSequenceStepTransformRotate",
            ostrel::AnimationSequenceStepTransform);
VANTER_TYPE(ostrel::AnimationSequenceStepTransformScale, "Ostrel.AnimationSequenceStepTransformScale",
            ostrel::AnimationSequenceStepTransform);

namespace {
constexpr float kAngleEpsilon = 1e-15f;

// Used both for a single step's tween and for the whole sequence: -3 becomes -1, while 0 and 3
// pass through unchanged.
int Loops(int count) {
  return count < -1 ? -1 : count;  // below -1 counts as endless
}

/// Degrees between two Euler triples taken as plain vectors.
float AngleBetween(const glm::vec3& a, const glm::vec3& b) {
  // The root of the product of the squared lengths is the product of the lengths. If either triple
  // is zero this is 0, and the test below returns 0 degrees instead of dividing by it.
  const float denominator = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
  if (denominator < kAngleEpsilon) return 0;
  // Rounding can push the quotient of two parallel triples just past 1, where acos gives NaN; the
  // clamp prevents that. For (90, 0, 0) and (0, 90, 0) the dot product is 0, so the result is 90.
  return glm::degrees(std::acos(glm::clamp(glm::dot(a, b) / denominator, -1.0f, 1.0f)));
}
}  // namespace

// ---- steps -------------------------------------------------------------------------------------------------

void AnimationSequenceStepAction::Describe(engine::Fields<AnimationSequenceStepAction>& fields) {
  using S = AnimationSequenceStepAction;
  // Holds the settings common to the action steps. Derived steps list only the values they add, so
  // a new shared setting belongs here and a new value in the derived Describe.
  fields.Add("_addType", &S::_addType)
      .Add("_insertTime", &S::_insertTime)
      .Add("_isSelf", &S::_isSelf)
      .Add("_owner", &S::_owner)
      .Add("_isSpeedBased", &S::_isSpeedBased)
      .Add("_duration", &S::_duration)
      .Add("_ease", &S::_ease)
      .Add("_updateType", &S::_updateType)
      .Add("_isIndependentUpdate", &S::_isIndependentUpdate)
      .Add("_loopTime", &S::_loopTime)
      .Add("_loopType", &S::_loopType)
      .Add("_relative", &S::_relative)
      .Add("_changeStartValue", &S::_changeStartValue);
}

// Gives "CanvasGroup (This): fade" for a step on the sequence's own object. Otherwise the owner's
// name takes the place of the kind, as in "Panel: fade", or "None: fade" when there is no owner.
std::string AnimationSequenceStepAction::Label(const char* kind, const char* tweenName) const {
  std::string target = _isSelf ? std::string(kind) + " (This)" : (_owner ? _owner->Name() : std::string("None"));
  return target + ": " + tweenName;
}

// The result may be null, so callers test it before they look for a component or a transform.
engine::SceneObject* AnimationSequenceStepAction::Target(AnimationSequence& sequence) const {
  return _isSelf ? &sequence.Owner() : _owner.Get();
}

// Calling GetTween is not a mere query: it also moves the target to the step's end value. Call
// this once per step and build, in list order. _insertTime matters only for Insert.
void AnimationSequenceStepAction::AddToSequence(AnimationSequence& animationSequence) {
  engine::Tween tween = GetTween(animationSequence);
  // A step whose target or component is missing adds nothing, so it takes up no time and the other
  // steps are still built.
  if (!tween) return;
  tween.SetEase(_ease).SetUpdate(_updateType, _isIndependentUpdate).SetLoops(Loops(_loopTime), _loopType);
  // building() hands out the sequence member by reference and never starts a build, which makes it
  // the right accessor while InitSequence is still running.
  engine::Sequence& sequence = animationSequence.building();
  switch (_addType) {
    case AddType::Append:
      sequence.Append(tween);
      break;
    case AddType::Join:
      sequence.Join(tween);
      break;
    case AddType::Insert:
      sequence.Insert(_insertTime, tween);
      break;
  }
}

void AnimationSequenceStepCallback::Describe(engine::Fields<AnimationSequenceStepCallback>& fields) {
  fields.Add("_isInserted", &AnimationSequenceStepCallback::_isInserted)
      .Add("_insertTime", &AnimationSequenceStepCallback::_insertTime);
}

// The lambda holds a plain pointer to this step, so the step must outlive the sequence. The
// component's step list shares ownership of it, and OnDestroy kills the sequence.
void AnimationSequenceStepCallback::AddToSequence(AnimationSequence& animationSequence) {
  auto call = [this] { _callback.Raise(); };
  if (_isInserted) {
    animationSequence.building().InsertCallback(_insertTime, call);
  } else {
    animationSequence.building().AppendCallback(call);
  }
}

void AnimationSequenceStepInterval::Describe(engine::Fields<AnimationSequenceStepInterval>& fields) {
  fields.Add("_duration", &AnimationSequenceStepInterval::_duration);
}

// Adds time only. No target is resolved or written, so the step after the wait still starts from
// the value left by the step before it.
void AnimationSequenceStepInterval::AddToSequence(AnimationSequence& animationSequence) {
  animationSequence.building().AppendInterval(_duration);
}

void AnimationSequenceStepCanvasGroup::Describe(engine::Fields<AnimationSequenceStepCanvasGroup>& fields) {
  fields.Add("_alpha", &AnimationSequenceStepCanvasGroup::_alpha)
      .Add("_alphaStart", &AnimationSequenceStepCanvasGroup::_alphaStart);
}

namespace {
// The lambdas hold a Ref, not a pointer, and test it at every call. If the graphic goes away while
// the tween lives, reading gives white and writing does nothing.
engine::Tween TintGraphic(engine::Graphic& graphic, const glm::vec4& end, float duration) {
  engine::Ref<engine::Graphic> target(&graphic);
  return engine::tween::To<glm::vec4>(
      graphic, [target] { return target ? target->GetColor().Vec() : glm::vec4(1); },
      [target](const glm::vec4& c) {
        if (target) target->SetColor(engine::Color::FromVec(c));
      },
      end, duration);
}
// Takes no snapping argument, unlike MoveAnchor below; the callers set it on the returned tween.
engine::Tween MoveAnchor3D(engine::RectTransform& rect, const glm::vec3& end, float duration) {
  engine::Ref<engine::RectTransform> target(&rect);
  return engine::tween::To<glm::vec3>(
      rect, [target] { return target ? target->AnchoredPosition3D() : glm::vec3(0); },
      [target](const glm::vec3& p) {
        if (target) target->SetAnchoredPosition3D(p);
      },
      end, duration);
}
engine::Tween MoveAnchor(engine::RectTransform& rect, const glm::vec2& end, float duration, bool snapping) {
  engine::Ref<engine::RectTransform> target(&rect);
  return engine::tween::AnchorMove(
      rect, [target] { return target ? target->AnchoredPosition() : glm::vec2(0); },
      [target](const glm::vec2& p) {
        if (target) target->SetAnchoredPosition(p);
      },
      end, duration, snapping);
}
}  // namespace

// The alpha to return to is read at the moment of the call. Ask for the reset tween before
// GetTween, which already leaves the group at its end alpha.
engine::Tween AnimationSequenceStepCanvasGroup::GetResetTween(AnimationSequence& animationSequence) {
  engine::SceneObject* owner = Target(animationSequence);
  auto* group = owner ? owner->GetComponent<engine::CanvasGroup>() : nullptr;
  if (!group) return {};
  return GuardedFade(*group, group->Alpha(), 0);
}

engine::Tween AnimationSequenceStepCanvasGroup::GetTween(AnimationSequence& animationSequence) {
  engine::SceneObject* owner = Target(animationSequence);
  auto* group = owner ? owner->GetComponent<engine::CanvasGroup>() : nullptr;
  if (!group) return {};
  const float current = group->Alpha();
  // When speed based, _duration is alpha per second: going from 0.2 to an absolute 1 at speed 2
  // takes 0.8 / 2 = 0.4 seconds. Otherwise the distance is ignored.
  const float duration = Duration(std::abs(_alpha - current));
  // A custom start replaces only the start; a relative end is still counted from the present
  // alpha. With alpha 0.5, _alpha 0.3 and _alphaStart 0, the fade runs from 0 to 0.8.
  const float start = _changeStartValue ? _alphaStart : current;
  const float end = _relative ? current + _alpha : _alpha;
  engine::Tween tween = GuardedFade(*group, end, duration).From(start);
  // Leaves the end value for the next step to read. It must come after the present alpha was read
  // and the tween was given its start, or this step would begin at its own end.
  group->SetAlpha(end);
  return tween;
}

void AnimationSequenceStepGraphicColor::Describe(engine::Fields<AnimationSequenceStepGraphicColor>& fields) {
  fields.Add("_value", &AnimationSequenceStepGraphicColor::_value)
      .Add("_valueStart", &AnimationSequenceStepGraphicColor::_valueStart);
}

// The sequence's own graphic comes from the component's cached reference, while another object's
// graphic is looked up at every call.
engine::Graphic* AnimationSequenceStepGraphicColor::Resolve(AnimationSequence& animationSequence) {
  if (_isSelf) return animationSequence.graphic();
  return _owner ? _owner->GetComponent<engine::Graphic>() : nullptr;
}

// Accepts only an Image and skips the component's cached graphic, which may be of another kind.
// GetTween and GetResetTween both go through Resolve, so this override is enough to change the
// target of both.
engine::Graphic* AnimationSequenceStepSpriteRenderer::Resolve(AnimationSequence& animationSequence) {
  engine::SceneObject* owner = Target(animationSequence);
  return owner ? owner->GetComponent<engine::Image>() : nullptr;
}

engine::Tween AnimationSequenceStepGraphicColor::GetResetTween(AnimationSequence& animationSequence) {
  engine::Graphic* graphic = Resolve(animationSequence);
  if (!graphic) return {};
  return TintGraphic(*graphic, graphic->GetColor().Vec(), 0);
}

engine::Tween AnimationSequenceStepGraphicColor::GetTween(AnimationSequence& animationSequence) {
  engine::Graphic* graphic = Resolve(animationSequence);
  if (!graphic) return {};
  const glm::vec4 current = graphic->GetColor().Vec();
  const glm::vec4 value = _value.Vec();
  // The distance for a speed-based tint is the difference between the two channel sums, alpha
  // included, not a per-channel measure. From (1, 1, 1, 0) to (1, 1, 1, 1) it is 4 - 3 = 1.
  const float sum = value.r + value.g + value.b + value.a;
  const float currentSum = current.r + current.g + current.b + current.a;
  const float duration = Duration(std::abs(sum - currentSum));
  const glm::vec4 start = _changeStartValue ? _valueStart.Vec() : current;
  // The relative sum is taken channel by channel and is not clamped here, so it can go above 1:
  // 0.75 plus 0.5 gives 1.25.
  const glm::vec4 end = _relative ? current + value : value;
  engine::Tween tween = TintGraphic(*graphic, end, duration).From(start);
  graphic->SetColor(engine::Color::FromVec(end));
  return tween;
}

void AnimationSequenceStepRectTransform::Describe(engine::Fields<AnimationSequenceStepRectTransform>& fields) {
  fields.Add("_value", &AnimationSequenceStepRectTransform::_value)
      .Add("_valueStart", &AnimationSequenceStepRectTransform::_valueStart)
      .Add("_snapping", &AnimationSequenceStepRectTransform::_snapping);
}

void AnimationSequenceStepTransform::Describe(engine::Fields<AnimationSequenceStepTransform>& fields) {
  fields.Add("_value", &AnimationSequenceStepTransform::_value)
      .Add("_valueStart", &AnimationSequenceStepTransform::_valueStart);
}

namespace {
// Null when there is no owner or its transform is not an interface rectangle; the anchor steps
// then return an empty tween, which AddToSequence drops.
engine::RectTransform* RectOf(AnimationSequence& sequence, bool self, engine::SceneObject* owner) {
  if (self) return sequence.rectTransform();
  return owner ? owner->GetTransform().AsRect() : nullptr;
}
}  // namespace

engine::Tween AnimationSequenceStepRectTransformAnchorPos::GetResetTween(AnimationSequence& animationSequence) {
  engine::RectTransform* rect = RectOf(animationSequence, _isSelf, _owner.Get());
  if (!rect) return {};
  return MoveAnchor(*rect, rect->AnchoredPosition(), 0, _snapping);
}

// Works on x and y only: the z of _value and _valueStart is dropped and the rectangle's own z is
// left alone. From (10, 20), a relative value of (5, -20) ends at (15, 0).
engine::Tween AnimationSequenceStepRectTransformAnchorPos::GetTween(AnimationSequence& animationSequence) {
  engine::RectTransform* rect = RectOf(animationSequence, _isSelf, _owner.Get());
  if (!rect) return {};
  const glm::vec2 current = rect->AnchoredPosition();
  // From (0, 0) to an absolute (30, 40) the distance is 50, so a speed of 100 units per second
  // gives 0.5 seconds.
  const float duration = Duration(glm::length(glm::vec2(_value) - current));
  const glm::vec2 start = _changeStartValue ? glm::vec2(_valueStart) : current;
  const glm::vec2 end = _relative ? current + glm::vec2(_value) : glm::vec2(_value);
  engine::Tween tween = MoveAnchor(*rect, end, duration, _snapping).From(start);
  rect->SetAnchoredPosition(end);
  return tween;
}

engine::Tween AnimationSequenceStepRectTransformAnchorPos3D::GetResetTween(AnimationSequence& animationSequence) {
  engine::RectTransform* rect = RectOf(animationSequence, _isSelf, _owner.Get());
  if (!rect) return {};
  return MoveAnchor3D(*rect, rect->AnchoredPosition3D(), 0).SetSnapping(_snapping);
}

// All three axes are animated, though z adds no time: from (0, 0, 0) to an absolute (3, 4, 12) a
// speed-based step counts a distance of 5.
engine::Tween AnimationSequenceStepRectTransformAnchorPos3D::GetTween(AnimationSequence& animationSequence) {
  engine::RectTransform* rect = RectOf(animationSequence, _isSelf, _owner.Get());
  if (!rect) return {};
  const glm::vec3 current = rect->AnchoredPosition3D();
  // The distance is planar: z does not count.
  const float duration = Duration(glm::length(glm::vec2(_value) - glm::vec2(current)));
  const glm::vec3 start = _changeStartValue ? _valueStart : current;
  const glm::vec3 end = _relative ? current + _value : _value;
  engine::Tween tween = MoveAnchor3D(*rect, end, duration).From(start).SetSnapping(_snapping);
  rect->SetAnchoredPosition3D(end);
  return tween;
}

void AnimationSequenceStepTransformMove::Describe(engine::Fields<AnimationSequenceStepTransformMove>& fields) {
  fields.Add("_snapping", &AnimationSequenceStepTransformMove::_snapping);
}

engine::Tween AnimationSequenceStepTransformMove::GetResetTween(AnimationSequence& animationSequence) {
  engine::SceneObject* owner = Target(animationSequence);
  if (!owner) return {};
  engine::Transform& transform = owner->GetTransform();
  return engine::tween::LocalMove(transform, transform.LocalPosition(), 0, _snapping);
}

// Start, end and the value written back are all in the parent's space, so a moving parent carries
// the animation along.
engine::Tween AnimationSequenceStepTransformMove::GetTween(AnimationSequence& animationSequence) {
  engine::SceneObject* owner = Target(animationSequence);
  if (!owner) return {};
  engine::Transform& transform = owner->GetTransform();
  const glm::vec3 current = transform.LocalPosition();
  // Unlike the anchored 3D step, z counts here: from (0, 0, 0) to (3, 4, 12) the distance is 13.
  const float duration = Duration(glm::length(_value - current));
  const glm::vec3 start = _changeStartValue ? _valueStart : current;
  const glm::vec3 end = _relative ? current + _value : _value;
  engine::Tween tween = engine::tween::LocalMove(transform, end, duration, _snapping).From(start);
  transform.SetLocalPosition(end);
  return tween;
}

void AnimationSequenceStepTransformRotate::Describe(engine::Fields<AnimationSequenceStepTransformRotate>& fields) {
  fields.Add("_rotateMode", &AnimationSequenceStepTransformRotate::_rotateMode);
}

// Uses the Fast mode whatever _rotateMode says; that setting affects GetTween only.
engine::Tween AnimationSequenceStepTransformRotate::GetResetTween(AnimationSequence& animationSequence) {
  engine::SceneObject* owner = Target(animationSequence);
  if (!owner) return {};
  engine::Transform& transform = owner->GetTransform();
  return engine::tween::Rotate(transform, transform.EulerAngles(), 0, engine::RotateMode::Fast);
}

engine::Tween AnimationSequenceStepTransformRotate::GetTween(AnimationSequence& animationSequence) {
  engine::SceneObject* owner = Target(animationSequence);
  if (!owner) return {};
  engine::Transform& transform = owner->GetTransform();
  const glm::vec3 current = transform.LocalEulerAngles();
  // The speed is in degrees per second, but the angle is the one between the two Euler triples
  // seen as directions, not between the two orientations.
  const float duration = Duration(AngleBetween(_value, current));
  const glm::vec3 start = _changeStartValue ? _valueStart : current;
  // Euler angles are added per axis without wrapping: 350 plus a relative 20 is passed on as 370.
  const glm::vec3 end = _relative ? current + _value : _value;
  engine::Tween tween = engine::tween::LocalRotate(transform, end, duration, _rotateMode).From(start);
  transform.SetLocalEulerAngles(end);
  return tween;
}

engine::Tween AnimationSequenceStepTransformScale::GetResetTween(AnimationSequence& animationSequence) {
  engine::SceneObject* owner = Target(animationSequence);
  if (!owner) return {};
  engine::Transform& transform = owner->GetTransform();
  return engine::tween::Scale(transform, transform.LocalScale(), 0);
}

// A relative scale is added, not multiplied: a scale of (2, 2, 2) with a value of (0.5, 0.5, 0.5)
// ends at (2.5, 2.5, 2.5), not at half the size.
engine::Tween AnimationSequenceStepTransformScale::GetTween(AnimationSequence& animationSequence) {
  engine::SceneObject* owner = Target(animationSequence);
  if (!owner) return {};
  engine::Transform& transform = owner->GetTransform();
  const glm::vec3 current = transform.LocalScale();
  const float duration = Duration(glm::length(_value - current));
  const glm::vec3 start = _changeStartValue ? _valueStart : current;
  const glm::vec3 end = _relative ? current + _value : _value;
  engine::Tween tween = engine::tween::Scale(transform, end, duration).From(start);
  transform.SetLocalScale(end);
  return tween;
}

// ---- the component ------------------------------------------------------------------------------------------

void AnimationSequence::Describe(engine::Fields<AnimationSequence>& fields) {
  // Only authored settings are listed. The sequence handle, the _built flag and the two cached
  // references are run-time state and stay out.
  fields.Add("_steps", &AnimationSequence::_steps)
      .Add("_isAutoKill", &AnimationSequence::_isAutoKill)
      .Add("_actionOnEnable", &AnimationSequence::_actionOnEnable)
      .Add("_actionOnDisable", &AnimationSequence::_actionOnDisable)
      .Add("_loopCount", &AnimationSequence::_loopCount)
      .Add("_loopType", &AnimationSequence::_loopType)
      .Add("_updateType", &AnimationSequence::_updateType)
      .Add("_isIndependentUpdate", &AnimationSequence::_isIndependentUpdate)
      .Add("_delay", &AnimationSequence::_delay);
}

// The cache holds the plain transform and the cast is made at each call, so the result is null on
// an object without an interface rectangle.
engine::RectTransform* AnimationSequence::rectTransform() {
  if (!_rectTransform) _rectTransform = engine::Ref<engine::Transform>(&GetTransform());
  return _rectTransform ? _rectTransform->AsRect() : nullptr;
}

// Only a graphic that was found is remembered. While there is none, each call searches again, so
// one added later is picked up.
engine::Graphic* AnimationSequence::graphic() {
  if (!_graphic) _graphic = engine::Ref<engine::Graphic>(GetComponent<engine::Graphic>());
  return _graphic.Get();
}

// May build, and a build moves the targets to their end values; use IsBuilt to ask without that
// effect.
engine::Sequence AnimationSequence::sequence() {
  InitSequence();
  return _sequence;
}

// A rebuild measures the targets as they stand at that time. With x at 0, two appended relative
// moves of 10 become 0 to 10 and 10 to 20, and x is 20 after the build; building again from there
// would give 20 to 30 and 30 to 40.
void AnimationSequence::InitSequence() {
  if (_sequence.IsAlive()) return;
  _sequence.Kill();
  // Must be stored before the loop, because the steps add their tweens to this member through
  // building().
  _sequence = engine::tween::NewSequence();
  // Says that a build has happened at some time, not that the sequence is alive: nothing sets it
  // back to false, even after a kill.
  _built = true;
  // Empty entries in the list are skipped.
  for (auto& step : _steps)
    if (step) step->AddToSequence(*this);
  _sequence.SetAutoKill(_isAutoKill)
      .SetLoops(Loops(_loopCount), _loopType)
      .SetDelay(_delay)
      .SetUpdate(_updateType, _isIndependentUpdate)
      .SetTarget(*this);
}

// This and the four controls below never build. Once the sequence has been killed, a new one comes
// only from InitSequence, sequence() or an enable with flags set.
void AnimationSequence::Play() {
  if (_built) _sequence.Play();
}
void AnimationSequence::Restart() {
  if (_built) _sequence.Restart(true);
}
void AnimationSequence::PlayForward() {
  if (_built) _sequence.PlayForward();
}
void AnimationSequence::PlayBackwards() {
  if (_built) _sequence.PlayBackwards();
}
void AnimationSequence::Pause() {
  if (_built) _sequence.Pause();
}

// With no flags nothing is built, so the targets keep their authored values until other code asks
// for the sequence. Any other value builds first, even if none of the four known bits is set.
void AnimationSequence::OnEnable() {
  if (_actionOnEnable == 0) return;
  InitSequence();
  // The flags are tested one by one, so they combine in this fixed order: 20 (4 + 16) calls
  // Complete and then PlayBackwards.
  if (_actionOnEnable & ActionOnEnable::Complete) _sequence.Complete();
  if (_actionOnEnable & ActionOnEnable::Restart) _sequence.Restart(true);
  if (_actionOnEnable & ActionOnEnable::PlayFoward) _sequence.PlayForward();
  if (_actionOnEnable & ActionOnEnable::PlayBackwards) _sequence.PlayBackwards();
}

// A paused sequence stays alive, so the next enable reuses it; after a kill the next enable with
// flags builds a new one from the values the targets then have. With both bits set (6) it is
// paused, then killed.
void AnimationSequence::OnDisable() {
  if (!_built) return;
  if (_actionOnDisable & ActionOnDisable::Pause) _sequence.Pause();
  if (_actionOnDisable & ActionOnDisable::Kill) _sequence.Kill();
}

// Kills whatever the disable flags say, since the callback steps' lambdas point into steps this
// component may be the last to own.
void AnimationSequence::OnDestroy() {
  _sequence.Kill();
}

}  // namespace ostrel
