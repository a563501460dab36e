#pragma once
// Vector and rotation helpers with the engine's conventions: left-handed, +y up, +z forward, +x right;
// normalising gives zero up to length 1e-5; rotations built from directions are safe for zero and vertical input.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

constexpr float kNormalizeEpsilon = 1e-5f;

/// The unit vector along v, or zero when v is no longer than 1e-5.
inline glm::vec3 Normalized(const glm::vec3& v) {
  float len = glm::length(v);
  return len > kNormalizeEpsilon ? v / len : glm::vec3(0);
}
inline glm::vec2 Normalized(const glm::vec2& v) {
  float len = glm::length(v);
  return len > kNormalizeEpsilon ? v / len : glm::vec2(0);
}

/// The rotation that looks along `forward` with `up` as near to up as possible; identity for a zero forward.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});

/// Spherical interpolation with the factor clamped to 0..1.
inline glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) {
  return glm::slerp(a, b, glm::clamp(t, 0.0f, 1.0f));
}

}  // namespace engine
