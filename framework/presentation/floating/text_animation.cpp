/*
 * Turns each preset's settings into a tween and places it in a text's sequence. Apply and ApplyAlt
 * both go through Place, which works out start and length from the text's live time and then asks
 * GetTween or GetTweenAlt for the tween. Scale and the two moves share a Make method between both
 * variants, the alternative one passing its ease through EaseMapper. Positions, relative scales
 * and random points are read or drawn while the tween is built, so the text must already be placed
 * by then.
 */
#include "framework/presentation/floating/text_animation.h"

#include <algorithm>

#include "engine/math/random.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "framework/core/ease_mapper.h"
#include "framework/presentation/ui/ui_text_base.h"

namespace ostrel {

VANTER_TYPE(ostrel::TextAnimation, "Ostrel.TextAnimation", engine::Object);
VANTER_TYPE(ostrel::TextAnimationFade, "Ostrel.TextAnimationFade", ostrel::TextAnimation);
VANTER_TYPE(ostrel::TextAnimationScale, "Ostrel.TextAnimationScale", ostrel::TextAnimation);
VANTER_TYPE(ostrel::TextAnimationLocalMove, "Ostrel.TextAnimationLocalMove", ostrel::TextAnimation);
VANTER_TYPE(ostrel::TextAnimationMove, "Ostrel.TextAnimationMove", ostrel::TextAnimation);
VANTER_RECORD(ostrel::TextAnimationLocalMove::Config, "Ostrel.TextAnimationLocalMove.Config");
VANTER_RECORD(ostrel::TextAnimationMove::MoveLocalConfig, "Ostrel.TextAnimationMove.MoveLocalConfig");

void TextAnimation::Describe(engine::Fields<TextAnimation>& fields) {
  fields.Add("_durationRage", &TextAnimation::_durationRage);
}

engine::Curve TextAnimation::BuildCurve(const std::vector<glm::vec4>& keys) {
  std::vector<engine::Keyframe> built;
  for (const glm::vec4& k : keys) built.push_back({k.x, k.y, k.z, k.w});
  return engine::Curve(std::move(built));
}

engine::Transform& TextAnimation::Resolve(const engine::Ref<engine::Transform>& target,
                                          UI_TextBase_Floating& textBase) {
  return target ? *target : textBase.GetTransform();
}

void TextAnimation::Apply(UI_TextBase_Floating& textBase, engine::Sequence& sequence) {
  Place(textBase, sequence, false);
}

void TextAnimation::ApplyAlt(UI_TextBase_Floating& textBase, engine::Sequence& sequence) {
  Place(textBase, sequence, true);
}

void TextAnimation::Place(UI_TextBase_Floating& textBase, engine::Sequence& sequence, bool alt) {
  const float live = textBase.liveTime();
  const float start = live * _durationRage.x;
  // With a live time of 3 and a range of (0.5, 1), the tween starts at 1.5 s and lasts 1.5 s. A
  // range whose end does not lie after its start, such as (0.8, 0.8), still gets 0.01 s, so no
  // preset is asked for a zero or negative duration.
  const float duration = std::max(live * (_durationRage.y - _durationRage.x), 0.01f);
  engine::Tween tween = alt ? GetTweenAlt(textBase, duration) : GetTween(textBase, duration);
  // The plain preset, or a fade without a canvas group, yields an empty tween and adds nothing to
  // the sequence.
  if (!tween) return;
  if (start > 0) {
    sequence.Insert(start, tween);
  } else {
    sequence.Join(tween);
  }
}

// Fade.

void TextAnimationFade::Describe(engine::Fields<TextAnimationFade>& fields) {
  fields.Add("_fadeStart", &TextAnimationFade::_fadeStart)
      .Add("_fadeEnd", &TextAnimationFade::_fadeEnd)
      .Add("_curve", &TextAnimationFade::_curve);
}

engine::Tween TextAnimationFade::GetTween(UI_TextBase_Floating& textBase, float duration) {
  engine::CanvasGroup* group = textBase.CanvasGroup();
  if (!group) return {};
  return engine::tween::Fade(*group, _fadeEnd, duration).From(_fadeStart).SetEase(BuildCurve(_curve));
}

// The fade takes its timing from a curve and has no ease to map, so both variants give the same
// tween.
engine::Tween TextAnimationFade::GetTweenAlt(UI_TextBase_Floating& textBase, float duration) {
  return GetTween(textBase, duration);
}

// Scale.

void TextAnimationScale::Describe(engine::Fields<TextAnimationScale>& fields) {
  fields.Add("_target", &TextAnimationScale::_target)
      .Add("_scaleStart", &TextAnimationScale::_scaleStart)
      .Add("_scaleEnd", &TextAnimationScale::_scaleEnd)
      .Add("_relative", &TextAnimationScale::_relative)
      .Add("_useCurve", &TextAnimationScale::_useCurve)
      .Add("_ease", &TextAnimationScale::_ease)
      .Add("_curve", &TextAnimationScale::_curve);
}

engine::Tween TextAnimationScale::Make(UI_TextBase_Floating& textBase, float duration) {
  engine::Transform& trans = Resolve(_target, textBase);
  _trans = engine::Ref<engine::Transform>(&trans);
  float s0 = _scaleStart;
  float s1 = _scaleEnd;
  // Relative values are factors of the x scale at build time: with a local scale of 2, the
  // defaults 0.3 and 1 become 0.6 and 2.
  if (_relative) {
    s0 *= trans.LocalScale().x;
    s1 *= trans.LocalScale().x;
  }
  engine::Tween tween = engine::tween::Scale(trans, s1, duration).From(s0);
  // An empty curve falls back to the ease even when the curve is switched on.
  if (_useCurve && !_curve.empty()) {
    tween.SetEase(BuildCurve(_curve));
  } else {
    tween.SetEase(_ease);
  }
  return tween;
}

engine::Tween TextAnimationScale::GetTween(UI_TextBase_Floating& textBase, float duration) {
  return Make(textBase, duration);
}

engine::Tween TextAnimationScale::GetTweenAlt(UI_TextBase_Floating& textBase, float duration) {
  engine::Tween tween = Make(textBase, duration);
  // Negates the condition in Make, so that the mapped ease does not overwrite a curve in use.
  // Change both tests together.
  if (!_useCurve || _curve.empty()) tween.SetEase(EaseMapper::MapEase(_ease));
  return tween;
}

// Local move.

void TextAnimationLocalMove::Config::Describe(engine::Fields<Config>& fields) {
  fields.Add("type", &Config::type)
      .Add("absolutePoint", &Config::absolutePoint)
      .Add("randomRadius", &Config::randomRadius);
}

glm::vec3 TextAnimationLocalMove::Config::GetPoint() const {
  if (type == Point::Absolutely) return absolutePoint;
  return engine::Random::Shared().InsideUnitSphere() * randomRadius;
}

void TextAnimationLocalMove::Describe(engine::Fields<TextAnimationLocalMove>& fields) {
  fields.Add("_target", &TextAnimationLocalMove::_target)
      .Add("_startConfig", &TextAnimationLocalMove::_startConfig)
      .Add("_endConfig", &TextAnimationLocalMove::_endConfig)
      .Add("_is3D", &TextAnimationLocalMove::_is3D)
      .Add("_ease", &TextAnimationLocalMove::_ease);
}

engine::Tween TextAnimationLocalMove::Make(UI_TextBase_Floating& textBase, float duration) {
  engine::Transform& trans = Resolve(_target, textBase);
  _trans = engine::Ref<engine::Transform>(&trans);
  // Random points are drawn once per built tween. A sequence that is restarted repeats the same
  // path, while one rebuilt for every show gets new points.
  glm::vec3 start = _startConfig.GetPoint();
  glm::vec3 end = _endConfig.GetPoint();
  // Flattening comes after the draw, so a random point of the ball is projected onto the xy plane;
  // absolute points lose their z as well.
  if (!_is3D) start.z = end.z = 0;
  return engine::tween::LocalMove(trans, end, duration).From(start).SetEase(_ease);
}

engine::Tween TextAnimationLocalMove::GetTween(UI_TextBase_Floating& textBase, float duration) {
  return Make(textBase, duration);
}

engine::Tween TextAnimationLocalMove::GetTweenAlt(UI_TextBase_Floating& textBase, float duration) {
  return Make(textBase, duration).SetEase(EaseMapper::MapEase(_ease));
}

// Move.

glm::vec2 TextAnimationMove::RandomDirection() {
  glm::vec2 point = engine::Random::Shared().InsideUnitCircle();
  float length = glm::length(point);
  // A point almost at the centre has no usable direction, and dividing by its length could give
  // infinite or undefined values. With the zero result, a RandomInCircle move ends where it
  // starts.
  return length > 1e-5f ? point / length : glm::vec2(0);
}

namespace {
glm::vec3 MovePoint(TextAnimationMove::MoveType type, float radius, const glm::vec3& position, bool is3D) {
  if (type == TextAnimationMove::MoveType::LocalMove) return position;
  // The direction normally has length 1, so the point lies on the circle of this radius, not
  // inside it. In 3D the circle lies in the xz plane: direction (0, 1) with radius 2 gives (0, 0,
  // 2), otherwise (0, 2, 0).
  glm::vec2 d = TextAnimationMove::RandomDirection() * radius;
  return is3D ? glm::vec3(d.x, 0, d.y) : glm::vec3(d.x, d.y, 0);
}
}  // namespace

void TextAnimationMove::MoveLocalConfig::Describe(engine::Fields<MoveLocalConfig>& fields) {
  fields.Add("startType", &MoveLocalConfig::startType)
      .Add("startRadius", &MoveLocalConfig::startRadius)
      .Add("startPosition", &MoveLocalConfig::startPosition)
      .Add("endType", &MoveLocalConfig::endType)
      .Add("endRadius", &MoveLocalConfig::endRadius)
      .Add("endPosition", &MoveLocalConfig::endPosition)
      .Add("is3D", &MoveLocalConfig::is3D);
}

glm::vec3 TextAnimationMove::MoveLocalConfig::GetStart() const {
  return MovePoint(startType, startRadius, startPosition, is3D);
}

glm::vec3 TextAnimationMove::MoveLocalConfig::GetEnd() const {
  return MovePoint(endType, endRadius, endPosition, is3D);
}

void TextAnimationMove::Describe(engine::Fields<TextAnimationMove>& fields) {
  fields.Add("_target", &TextAnimationMove::_target)
      .Add("_type", &TextAnimationMove::_type)
      .Add("_radius", &TextAnimationMove::_radius)
      .Add("_localConfig", &TextAnimationMove::_localConfig)
      .Add("_is3D", &TextAnimationMove::_is3D)
      .Add("_ease", &TextAnimationMove::_ease);
}

engine::Tween TextAnimationMove::Make(UI_TextBase_Floating& textBase, float duration, bool alt) {
  engine::Transform& trans = Resolve(_target, textBase);
  _trans = engine::Ref<engine::Transform>(&trans);
  // Local moves take their plane from is3D of the local config; _is3D and _radius matter only for
  // the random move below.
  if (_type == MoveType::LocalMove) {
    return engine::tween::LocalMove(trans, _localConfig.GetEnd(), duration)
        .From(_localConfig.GetStart())
        .SetEase(_ease);
  }
  glm::vec2 d = RandomDirection();
  // Both variants read the same position unless _target names a transform other than the text's
  // own.
  const glm::vec3 p = alt ? trans.Position() : textBase.GetTransform().Position();
  // From p (1, 2, 0) with direction (0, 1) and radius 1.25, the end is (1, 3.25, 0), or (1, 2,
  // 1.25) in 3D.
  glm::vec3 end{p.x + d.x * _radius, _is3D ? p.y : p.y + d.y * _radius, _is3D ? p.z + d.y * _radius : p.z};
  // The move starts at the text's own position, never at the scene origin.
  return engine::tween::Move(trans, end, duration).From(p).SetEase(_ease);
}

engine::Tween TextAnimationMove::GetTween(UI_TextBase_Floating& textBase, float duration) {
  return Make(textBase, duration, false);
}

engine::Tween TextAnimationMove::GetTweenAlt(UI_TextBase_Floating& textBase, float duration) {
  return Make(textBase, duration, true).SetEase(EaseMapper::MapEase(_ease));
}

}  // namespace ostrel
