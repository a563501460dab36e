#pragma once
// Animation presets of floating texts: a fade of the text's canvas group, a uniform scale, a local move between
// two configured points, and a move to a random point around the text (or between two local points). A damage
// text lists them; each occupies a part of the text's live time (`_durationRage`, fractions from the start and
// to the end) and adds its tween to the text's sequence. Apply is for texts that keep one sequence in game time,
// ApplyAlt for texts that build a new sequence per show in real time; the tweens are the same.

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/content/field_codec.h"
#include "engine/math/curve.h"
#include "engine/object/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/ease_names.h"
#include "engine/tween/tween.h"

namespace engine {
class Transform;
}

namespace ostrel {

class UI_TextBase_Floating;

class TextAnimation : public engine::Object {
 public:
  static void Describe(engine::Fields<TextAnimation>& fields);
  virtual std::string displayName() const { return "Animation"; }
  /// The preset's tween over `duration` seconds; none for the plain preset.
  virtual engine::Tween GetTween(UI_TextBase_Floating& textBase, float duration) { return {}; }
  virtual engine::Tween GetTweenAlt(UI_TextBase_Floating& textBase, float duration) { return {}; }

  void Apply(UI_TextBase_Floating& textBase, engine::Sequence& sequence);
  void ApplyAlt(UI_TextBase_Floating& textBase, engine::Sequence& sequence);

  glm::vec2 durationRange() const { return _durationRage; }

 protected:
  /// The animated transform: `target` when set, else the text's own.
  /// A curve from keys (time, value, in slope, out slope).
  static engine::Curve BuildCurve(const std::vector<glm::vec4>& keys);
  static engine::Transform& Resolve(const engine::Ref<engine::Transform>& target, UI_TextBase_Floating& textBase);

  glm::vec2 _durationRage{0, 1};

 private:
  void Place(UI_TextBase_Floating& textBase, engine::Sequence& sequence, bool alt);
};

class TextAnimationFade : public TextAnimation {
 public:
  static void Describe(engine::Fields<TextAnimationFade>& fields);
  std::string displayName() const override { return "Fade"; }
  engine::Tween GetTween(UI_TextBase_Floating& textBase, float duration) override;
  engine::Tween GetTweenAlt(UI_TextBase_Floating& textBase, float duration) override;

 private:
  float _fadeStart = 0;
  float _fadeEnd = 1;
  /// Keys (time, value, in slope, out slope); the default is the straight line from (0, 0) to (1, 1).
  std::vector<glm::vec4> _curve{{0, 0, 1, 1}, {1, 1, 1, 1}};
};

class TextAnimationScale : public TextAnimation {
 public:
  static void Describe(engine::Fields<TextAnimationScale>& fields);
  std::string displayName() const override { return "Scale"; }
  engine::Tween GetTween(UI_TextBase_Floating& textBase, float duration) override;
  engine::Tween GetTweenAlt(UI_TextBase_Floating& textBase, float duration) override;

 private:
  engine::Tween Make(UI_TextBase_Floating& textBase, float duration);
  engine::Ref<engine::Transform> _target;
  float _scaleStart = 0.3f;
  float _scaleEnd = 1;
  bool _relative = false;
  bool _useCurve = false;
  engine::Ease _ease = engine::Ease::OutBack;
  std::vector<glm::vec4> _curve;  ///< Keys (time, value, in slope, out slope).
  engine::Ref<engine::Transform> _trans;
};

class TextAnimationLocalMove : public TextAnimation {
 public:
  enum class Point { Absolutely = 0, Random = 1 };
  struct Config {
    static void Describe(engine::Fields<Config>& fields);
    /// `absolutePoint`, or a uniform point in the ball of `randomRadius` around the origin.
    glm::vec3 GetPoint() const;
    Point type = Point::Absolutely;
    glm::vec3 absolutePoint{0};
    float randomRadius = 0;
  };

  static void Describe(engine::Fields<TextAnimationLocalMove>& fields);
  std::string displayName() const override { return "Local Move"; }
  engine::Tween GetTween(UI_TextBase_Floating& textBase, float duration) override;
  engine::Tween GetTweenAlt(UI_TextBase_Floating& textBase, float duration) override;

 private:
  engine::Tween Make(UI_TextBase_Floating& textBase, float duration);
  engine::Ref<engine::Transform> _target;
  Config _startConfig;
  Config _endConfig;
  bool _is3D = false;
  engine::Ease _ease = engine::Ease::OutSine;
  engine::Ref<engine::Transform> _trans;
};

class TextAnimationMove : public TextAnimation {
 public:
  enum class MoveType { RandomInCircle = 0, LocalMove = 1 };
  struct MoveLocalConfig {
    static void Describe(engine::Fields<MoveLocalConfig>& fields);
    glm::vec3 GetStart() const;
    glm::vec3 GetEnd() const;
    MoveType startType = MoveType::RandomInCircle;
    float startRadius = 0;
    glm::vec3 startPosition{0};
    MoveType endType = MoveType::LocalMove;
    float endRadius = 0;
    glm::vec3 endPosition{0};
    bool is3D = false;
  };

  /// A random direction of the unit circle (zero when the drawn point is too short to normalise).
  static glm::vec2 RandomDirection();

  static void Describe(engine::Fields<TextAnimationMove>& fields);
  std::string displayName() const override { return "Move"; }
  engine::Tween GetTween(UI_TextBase_Floating& textBase, float duration) override;
  engine::Tween GetTweenAlt(UI_TextBase_Floating& textBase, float duration) override;

 private:
  engine::Tween Make(UI_TextBase_Floating& textBase, float duration, bool alt);
  engine::Ref<engine::Transform> _target;
  MoveType _type = MoveType::RandomInCircle;
  float _radius = 1.25f;
  MoveLocalConfig _localConfig;
  bool _is3D = false;
  engine::Ease _ease = engine::Ease::OutSine;
  engine::Ref<engine::Transform> _trans;
};

}  // namespace ostrel

namespace engine {
template <>
struct EnumNames<ostrel::TextAnimationLocalMove::Point> {
  static constexpr std::pair<ostrel::TextAnimationLocalMove::Point, const char*> values[] = {
      {ostrel::TextAnimationLocalMove::Point::Absolutely, "Absolutely"},
      {ostrel::TextAnimationLocalMove::Point::Random, "Random"}};
};
template <>
struct EnumNames<ostrel::TextAnimationMove::MoveType> {
  static constexpr std::pair<ostrel::TextAnimationMove::MoveType, const char*> values[] = {
      {ostrel::TextAnimationMove::MoveType::RandomInCircle, "RandomInCircle"},
      {ostrel::TextAnimationMove::MoveType::LocalMove, "LocalMove"}};
};
}  // namespace engine
