/*
 * Keeps keys sorted by time and interpolates between the two that surround the requested time.
 * Evaluate's binary search relies on that order, which AddKey maintains on each insertion.
 */
#include "engine/math/curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

Curve::Curve(std::vector<Keyframe> k) {
  keys.reserve(k.size());
  for (const Keyframe& key : k) AddKey(key);  // keys are few; equal times keep their order
}

Curve Curve::Linear() {
  return Curve({{0, 0, 1, 1}, {1, 1, 1, 1}});
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) {
  return Curve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

void Curve::AddKey(const Keyframe& key) {
  // upper_bound places a key after those of equal time, so between the curve's ends the later one
  // supplies the value at that time.
  auto at = std::upper_bound(keys.begin(), keys.end(), key.time, [](float t, const Keyframe& k) { return t < k.time; });
  keys.insert(at, key);
}

float Curve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  // NaN has to leave here: the search below would return end() for it.
  if (std::isnan(time) || time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  float span = b.time - a.time;
  if (span <= 0) return b.value;
  // Hermite basis on the normalised segment; tangents scale by the segment length.
  float t = (time - a.time) / span;
  float t2 = t * t;
  float t3 = t2 * t;
  float h00 = 2 * t3 - 3 * t2 + 1;
  float h10 = t3 - 2 * t2 + t;
  float h01 = -2 * t3 + 3 * t2;
  float h11 = t3 - t2;
  // An infinite tangent holds the left value until the next key.
  if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;  // stepped key
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace engine
