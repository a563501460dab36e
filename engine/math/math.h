#pragma once
// Vector and rotation helpers with the engine's conventions: left-handed, +y up, +z forward, +x right;
// normalising gives zero up to length 1e-5; rotations built from directions are safe for zero and vertical input.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <limits>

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

/// The engine's approximate float equality: |a - b| < max(1e-6 * max(|a|, |b|), 8 * the smallest positive float).
bool Approximately(float a, float b);
/// Vector equality at a squared distance under 1e-10.
inline bool ApproximatelyEqual(const glm::vec3& a, const glm::vec3& b) {
  glm::vec3 d = a - b;
  return glm::dot(d, d) < 1e-10f;
}

/// Rounds to the nearest whole number, halves to the even one (2.5 gives 2, 3.5 gives 4, -2.5 gives -2).
double RoundHalfToEven(double value);
inline float RoundHalfToEven(float value) {
  return static_cast<float>(RoundHalfToEven(static_cast<double>(value)));
}

/// Critically damped smoothing toward `target` over about `smoothTime` seconds, never overshooting it; `velocity`
/// is the caller's state. A step of 0 (or less) changes neither the value nor the velocity. `maxSpeed` caps the
/// speed in units per second.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed = std::numeric_limits<float>::infinity());
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime, float dt,
                     float maxSpeed = std::numeric_limits<float>::infinity());

/// Moves at most `maxDelta` toward the target (a negative delta moves away).
float MoveTowards(float current, float target, float maxDelta);
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta);
/// Turns at most `maxDegrees` toward `to`.
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);
/// Turns the direction at most `maxRadians` toward `target` and changes its length by at most `maxLengthDelta`.
glm::vec3 RotateTowards(const glm::vec3& current, const glm::vec3& target, float maxRadians, float maxLengthDelta);
/// The rotation that turns `from` onto `to`; identity for a zero vector, a half turn for opposite vectors.
glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to);
/// Interpolates direction (on the sphere) and length, t clamped to 0..1; opposite vectors turn about a
/// perpendicular axis.
glm::vec3 SlerpVector(const glm::vec3& a, const glm::vec3& b, float t);
/// The angle in degrees between two vectors; 0 when either is (nearly) zero.
float Angle(const glm::vec3& a, const glm::vec3& b);
/// The angle in degrees between two rotations.
float Angle(const glm::quat& a, const glm::quat& b);
/// The vector shortened to at most `maxLength`.
glm::vec3 ClampLength(const glm::vec3& v, float maxLength);
glm::vec3 Project(const glm::vec3& v, const glm::vec3& onNormal);
glm::vec3 ProjectOnPlane(const glm::vec3& v, const glm::vec3& planeNormal);
/// Signed shortest difference between two angles in degrees, in [-180, 180].
float DeltaAngle(float current, float target);
/// Euler angles in degrees read back in [0, 360) (z, then x, then y; see euler.h).
glm::vec3 EulerAngles(const glm::quat& rotation);

}  // namespace engine
