#pragma once
// A keyed curve: cubic Hermite segments between keys with in and out tangents (slopes in value per second).
// Evaluation clamps the input to the first and last key's time; the output is not clamped, so a curve may
// overshoot (a close curve that dips to -0.2 before rising to 1).

#include <vector>

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;   ///< Slope arriving at this key.
  float outTangent = 0;  ///< Slope leaving this key.
};

class Curve {
 public:
  Curve() = default;
  /// Keys in any order; they are sorted by time.
  explicit Curve(std::vector<Keyframe> keys);

  /// Straight line from (0, 0) to (1, 1).
  static Curve Linear();
  /// Smooth step from (t0, v0) to (t1, v1) with flat tangents at both ends.
  static Curve EaseInOut(float t0, float v0, float t1, float v1);

  void AddKey(const Keyframe& key);
  const std::vector<Keyframe>& Keys() const { return keys; }
  bool Empty() const { return keys.empty(); }
  /// Time of the last key; 0 when empty.
  float Length() const { return keys.empty() ? 0.0f : keys.back().time; }

  /// The value at `time`; 0 for an empty curve, the single value for a one-key curve.
  float Evaluate(float time) const;

 private:
  std::vector<Keyframe> keys;
};

}  // namespace engine
