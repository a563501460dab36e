/*
 * Declares the pieces of a view's opening animation, each of which describes itself as a tween
 * through a virtual GetTween. A ViewExtra builds its tween from the whole view, a ViewTransition
 * from the single entity it is asked to animate. Both Apply methods take an existing sequence, so
 * the caller creates it and owns its playback. Each concrete type has a static Describe for its
 * settings, and a display name.
 */
#pragma once
// The animated parts of a view: extras (a dimmed background behind it), and transition entities (children that
// move, rotate, scale or fade in on their own part of the sequence). Durations and insert times are in sequence
// units: 1 is the whole open.

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/content/field_codec.h"
#include "engine/tween/tween.h"
#include "engine/tween/tweens.h"
#include "framework/core/mono_cached.h"

namespace ostrel {

class View;
class ViewTransitionEntity;

class ViewExtra : public engine::Object {
 public:
  static void Describe(engine::Fields<ViewExtra>& fields) {}
  virtual const char* displayName() const = 0;
  virtual engine::Tween GetTween(View& view, float duration) = 0;
  /// Joins the extra's tween to the view's sequence.
  void Apply(View& view, engine::Sequence& sequence);
};

class ViewExtraBackground : public ViewExtra {
 public:
  static void Describe(engine::Fields<ViewExtraBackground>& fields);
  const char* displayName() const override { return "Background"; }
  engine::Tween GetTween(View& view, float duration) override;

 private:
  bool _closeOnClick = true;
  std::string _sprite;  ///< Sprite path, or empty for a flat colour.
  // Black at 80% opacity, so the scene behind stays faintly visible.
  engine::Color _color{0, 0, 0, 0.8f};
  engine::Ref<engine::SceneObject> _objBG;
};

class ViewTransition : public engine::Object {
 public:
  static void Describe(engine::Fields<ViewTransition>& fields) {}
  virtual const char* displayName() const = 0;
  virtual engine::Tween GetTween(ViewTransitionEntity& entity, float duration) = 0;
};

class ViewTransitionCanvasGroup : public ViewTransition {
 public:
  static void Describe(engine::Fields<ViewTransitionCanvasGroup>& fields);
  const char* displayName() const override { return "Canvas Group"; }
  engine::Tween GetTween(ViewTransitionEntity& entity, float duration) override;

 private:
  engine::Ease _ease = engine::Ease::Linear;
  // The same pairs of flag and value as in ViewTransitionTransform, but held separately because
  // this class does not derive from it. A change to the rule in End() or Start() there does not
  // reach the alpha here.
  bool _keepEnd = true;
  float _alphaEnd = 1;
  bool _keepStart = false;
  float _alphaStart = 0;
};

// Stays abstract, as it supplies neither displayName nor GetTween. It holds the end point rule
// that move, rotate and scale share.
class ViewTransitionTransform : public ViewTransition {
 public:
  static void Describe(engine::Fields<ViewTransitionTransform>& fields);

 protected:
  // `current` is the value the caller read from the entity, so it has to be read before the tween
  // changes it. With the defaults and a current value of (100, 0, 0), Start gives (0, 0, 0) and
  // End gives (100, 0, 0): the entity travels from zero to where it was laid out.
  glm::vec3 End(const glm::vec3& current) const { return _keepEnd ? current : _valueEnd; }
  glm::vec3 Start(const glm::vec3& current) const { return _keepStart ? current : _valueStart; }
  engine::Ease _ease = engine::Ease::Linear;
  bool _keepEnd = true;
  glm::vec3 _valueEnd{0};
  bool _keepStart = false;
  glm::vec3 _valueStart{0};
};

class ViewTransitionTransformMove : public ViewTransitionTransform {
 public:
  static void Describe(engine::Fields<ViewTransitionTransformMove>& fields) {}
  const char* displayName() const override { return "Transform Move"; }
  engine::Tween GetTween(ViewTransitionEntity& entity, float duration) override;
};

class ViewTransitionTransformRotate : public ViewTransitionTransform {
 public:
  static void Describe(engine::Fields<ViewTransitionTransformRotate>& fields);
  const char* displayName() const override { return "Transform Rotate"; }
  engine::Tween GetTween(ViewTransitionEntity& entity, float duration) override;

 private:
  engine::RotateMode _rotateMode = engine::RotateMode::FastBeyond360;
};

class ViewTransitionTransformScale : public ViewTransitionTransform {
 public:
  static void Describe(engine::Fields<ViewTransitionTransformScale>& fields) {}
  const char* displayName() const override { return "RectTransform Scale"; }
  engine::Tween GetTween(ViewTransitionEntity& entity, float duration) override;
};

class ViewTransitionEntity : public MonoCached {
 public:
  static void Describe(engine::Fields<ViewTransitionEntity>& fields);
  void Apply(View& view, engine::Sequence& sequence);
  engine::RectTransform* rectTransform();

 private:
  // The defaults, 1 here and 0 for the insert time, cover the whole open.
  float _duration = 1;    ///< Sequence units.
  float _insertTime = 0;  ///< Sequence units.
  // Held by pointer to the base, so one entity can mix different kinds of transition, such as a
  // move with a fade.
  std::vector<std::shared_ptr<ViewTransition>> _transitions;
  // Stored as a plain Transform, while rectTransform() hands out a RectTransform.
  engine::Ref<engine::Transform> _rectTransform;
};

}  // namespace ostrel
