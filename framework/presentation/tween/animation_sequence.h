#pragma once
// A designer-made animation: an ordered list of steps (fade a canvas group, tint a graphic, move an interface
// rectangle, move, rotate or scale the object, wait, call back) turned into one tween sequence, played,
// restarted, completed or rewound when the object is enabled and paused or killed when it is disabled, as the
// two flag fields say. Steps on one target chain: each starts where the one before it ends, and until the
// sequence plays the target shows the end state.

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/content/field_codec.h"
#include "engine/object/event.h"
#include "engine/tween/tween.h"
#include "engine/tween/tweens.h"
#include "framework/core/mono_cached.h"

namespace engine {
class Graphic;
}

namespace ostrel {

class AnimationSequence;

/// Flags: Restart 2, Complete 4, PlayFoward 8, PlayBackwards 16.
struct ActionOnEnable {
  static constexpr int Restart = 2, Complete = 4, PlayFoward = 8, PlayBackwards = 16;
};
/// Flags: Kill 2, Pause 4.
struct ActionOnDisable {
  static constexpr int Kill = 2, Pause = 4;
};

class AnimationSequenceStep : public engine::Object {
 public:
  enum class AddType { Append = 0, Join = 1, Insert = 2 };
  static void Describe(engine::Fields<AnimationSequenceStep>& fields) {}
  virtual std::string displayName() const = 0;
  virtual void AddToSequence(AnimationSequence& animationSequence) = 0;
};

/// A step that tweens one property of a target (the sequence's own object, or `_owner`).
class AnimationSequenceStepAction : public AnimationSequenceStep {
 public:
  static void Describe(engine::Fields<AnimationSequenceStepAction>& fields);
  void AddToSequence(AnimationSequence& animationSequence) override;
  virtual engine::Tween GetTween(AnimationSequence& animationSequence) = 0;
  /// A tween of no duration that puts the target property back to what it is now (none without a target).
  virtual engine::Tween GetResetTween(AnimationSequence& animationSequence) { return {}; }

 protected:
  /// Seconds, or a speed in units per second when `_isSpeedBased`.
  float Duration(float distance) const {
    return _isSpeedBased ? (_duration > 0 ? distance / _duration : 0) : _duration;
  }
  std::string Label(const char* kind, const char* tweenName) const;

  AddType _addType = AddType::Append;
  float _insertTime = 0;
  bool _isSelf = true;
  engine::Ref<engine::SceneObject> _owner;  ///< The object whose component is animated when not `_isSelf`.
  bool _isSpeedBased = false;
  float _duration = 1;
  engine::Ease _ease = engine::Ease::Linear;
  engine::UpdatePhase _updateType = engine::UpdatePhase::Normal;
  bool _isIndependentUpdate = false;
  int _loopTime = 0;
  engine::LoopType _loopType = engine::LoopType::Restart;
  bool _relative = true;
  bool _changeStartValue = false;

  /// The sequence's own object when `_isSelf`, else `_owner`; none when that is unset or gone.
  engine::SceneObject* Target(AnimationSequence& sequence) const;
};

class AnimationSequenceStepCallback : public AnimationSequenceStep {
 public:
  static void Describe(engine::Fields<AnimationSequenceStepCallback>& fields);
  std::string displayName() const override { return "Callback"; }
  void AddToSequence(AnimationSequence& animationSequence) override;
  engine::Event<>& callback() { return _callback; }

 private:
  bool _isInserted = false;
  float _insertTime = 0;
  engine::Event<> _callback;
};

class AnimationSequenceStepInterval : public AnimationSequenceStep {
 public:
  static void Describe(engine::Fields<AnimationSequenceStepInterval>& fields);
  std::string displayName() const override { return "Interval"; }
  void AddToSequence(AnimationSequence& animationSequence) override;

 private:
  float _duration = 0;
};

class AnimationSequenceStepCanvasGroup : public AnimationSequenceStepAction {
 public:
  static void Describe(engine::Fields<AnimationSequenceStepCanvasGroup>& fields);
  std::string displayName() const override { return Label("CanvasGroup", "fade"); }
  engine::Tween GetTween(AnimationSequence& animationSequence) override;
  engine::Tween GetResetTween(AnimationSequence& animationSequence) override;

 private:
  float _alpha = 1;
  float _alphaStart = 0;
};

class AnimationSequenceStepGraphicColor : public AnimationSequenceStepAction {
 public:
  static void Describe(engine::Fields<AnimationSequenceStepGraphicColor>& fields);
  std::string displayName() const override { return Label("Graphic", "colour"); }
  engine::Tween GetTween(AnimationSequence& animationSequence) override;
  engine::Tween GetResetTween(AnimationSequence& animationSequence) override;

 protected:
  /// The graphic whose colour is tweened.
  virtual engine::Graphic* Resolve(AnimationSequence& animationSequence);

 private:
  engine::Color _value{1, 1, 1, 1};
  engine::Color _valueStart{1, 1, 1, 1};
};

/// The colour of a sprite in the world: the picture on the object (a world-space canvas image), not any graphic.
class AnimationSequenceStepSpriteRenderer : public AnimationSequenceStepGraphicColor {
 public:
  static void Describe(engine::Fields<AnimationSequenceStepSpriteRenderer>& fields) {}
  std::string displayName() const override { return Label("Image", "colour"); }

 protected:
  engine::Graphic* Resolve(AnimationSequence& animationSequence) override;
};

/// Steps over an interface rectangle; values snap to whole units when `_snapping`.
class AnimationSequenceStepRectTransform : public AnimationSequenceStepAction {
 public:
  static void Describe(engine::Fields<AnimationSequenceStepRectTransform>& fields);

 protected:
  glm::vec3 _value{0};
  glm::vec3 _valueStart{0};
  bool _snapping = false;
};

/// Steps over the object's own transform.
class AnimationSequenceStepTransform : public AnimationSequenceStepAction {
 public:
  static void Describe(engine::Fields<AnimationSequenceStepTransform>& fields);

 protected:
  glm::vec3 _value{0};
  glm::vec3 _valueStart{0};
};

class AnimationSequenceStepRectTransformAnchorPos : public AnimationSequenceStepRectTransform {
 public:
  static void Describe(engine::Fields<AnimationSequenceStepRectTransformAnchorPos>& fields) {}
  std::string displayName() const override { return Label("RectTransform", "anchored position"); }
  engine::Tween GetTween(AnimationSequence& animationSequence) override;
  engine::Tween GetResetTween(AnimationSequence& animationSequence) override;
};

class AnimationSequenceStepRectTransformAnchorPos3D : public AnimationSequenceStepRectTransform {
 public:
  static void Describe(engine::Fields<AnimationSequenceStepRectTransformAnchorPos3D>& fields) {}
  std::string displayName() const override { return Label("RectTransform", "anchored 3D position"); }
  engine::Tween GetTween(AnimationSequence& animationSequence) override;
  engine::Tween GetResetTween(AnimationSequence& animationSequence) override;
};

class AnimationSequenceStepTransformMove : public AnimationSequenceStepTransform {
 public:
  static void Describe(engine::Fields<AnimationSequenceStepTransformMove>& fields);
  std::string displayName() const override { return Label("Transform", "local move"); }
  engine::Tween GetTween(AnimationSequence& animationSequence) override;
  engine::Tween GetResetTween(AnimationSequence& animationSequence) override;

 private:
  bool _snapping = false;
};

class AnimationSequenceStepTransformRotate : public AnimationSequenceStepTransform {
 public:
  static void Describe(engine::Fields<AnimationSequenceStepTransformRotate>& fields);
  std::string displayName() const override { return Label("Transform", "local rotate"); }
  engine::Tween GetTween(AnimationSequence& animationSequence) override;
  /// Back to the world rotation of now, the shortest way.
  engine::Tween GetResetTween(AnimationSequence& animationSequence) override;

 private:
  engine::RotateMode _rotateMode = engine::RotateMode::Fast;
};

class AnimationSequenceStepTransformScale : public AnimationSequenceStepTransform {
 public:
  static void Describe(engine::Fields<AnimationSequenceStepTransformScale>& fields) {}
  std::string displayName() const override { return Label("Transform", "scale"); }
  engine::Tween GetTween(AnimationSequence& animationSequence) override;
  engine::Tween GetResetTween(AnimationSequence& animationSequence) override;
};

class AnimationSequence : public MonoCached {
 public:
  static void Describe(engine::Fields<AnimationSequence>& fields);

  /// Builds the sequence when needed and returns it.
  engine::Sequence sequence();
  engine::RectTransform* rectTransform();
  engine::Graphic* graphic();
  /// Builds unless a live sequence exists.
  void InitSequence();
  /// These act on a built sequence only; before the first build they do nothing.
  void Play();
  void Restart();
  void PlayForward();
  void PlayBackwards();
  void Pause();
  bool IsBuilt() const { return _built; }
  /// The authored steps, in order.
  const std::vector<std::shared_ptr<AnimationSequenceStep>>& steps() const { return _steps; }
  engine::Sequence& building() { return _sequence; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  std::vector<std::shared_ptr<AnimationSequenceStep>> _steps;
  bool _isAutoKill = true;
  int _actionOnEnable = 0;
  int _actionOnDisable = 0;
  int _loopCount = 0;
  engine::LoopType _loopType = engine::LoopType::Restart;
  engine::UpdatePhase _updateType = engine::UpdatePhase::Normal;
  bool _isIndependentUpdate = false;
  float _delay = 0;
  engine::Sequence _sequence;
  bool _built = false;
  engine::Ref<engine::Transform> _rectTransform;
  engine::Ref<engine::Graphic> _graphic;
};

}  // namespace ostrel

namespace engine {
template <>
struct EnumNames<ostrel::AnimationSequenceStep::AddType> {
  using A = ostrel::AnimationSequenceStep::AddType;
  static constexpr std::pair<A, const char*> values[] = {
      {A::Append, "Append"}, {A::Join, "Join"}, {A::Insert, "Insert"}};
};
}  // namespace engine
