#pragma once
// Parts of a popup's open sequence, chosen per template by kind: a dimmed background behind the popup, a fade
// of its canvas group, a scale of a target. Each part covers `_durationRange` (fractions of the open duration).

#include <glm/glm.hpp>

#include "engine/content/field_codec.h"
#include "engine/tween/tween.h"

namespace engine {
class Transform;
}

namespace ostrel {

class Popup;

class PopupAnimation : public engine::Object {
 public:
  static void Describe(engine::Fields<PopupAnimation>& fields);
  virtual const char* displayName() const = 0;
  /// The part's tween, `duration` seconds long; none adds nothing.
  virtual engine::Tween GetTween(Popup& popup, float duration) = 0;
  /// Inserts the part at d * x when that is above 0, else joins it to the sequence.
  void Apply(Popup& popup, engine::Sequence& sequence);

 protected:
  glm::vec2 _durationRange{0, 1};
};

class PopupAnimationBackground : public PopupAnimation {
 public:
  static void Describe(engine::Fields<PopupAnimationBackground>& fields);
  const char* displayName() const override { return "Background"; }
  engine::Tween GetTween(Popup& popup, float duration) override;

 private:
  bool _closeOnClick = true;
  engine::Color _color{0, 0, 0, 0.5f};
  engine::Ref<engine::SceneObject> _objBG;
};

class PopupAnimationFade : public PopupAnimation {
 public:
  static void Describe(engine::Fields<PopupAnimationFade>& fields) {}
  const char* displayName() const override { return "Fade"; }
  engine::Tween GetTween(Popup& popup, float duration) override;
};

class PopupAnimationScale : public PopupAnimation {
 public:
  static void Describe(engine::Fields<PopupAnimationScale>& fields);
  const char* displayName() const override { return "Scale"; }
  engine::Tween GetTween(Popup& popup, float duration) override;

 private:
  engine::Ref<engine::Transform> _target;  ///< None: the popup's own transform.
  float _scaleStart = 0.3f;
  float _scaleEnd = 1;
  engine::Ease _ease = engine::Ease::OutBack;
};

}  // namespace ostrel
