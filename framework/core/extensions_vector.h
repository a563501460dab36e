#pragma once
// Small operations on vectors. A 2-component vector also serves as a range (x, y): draws within it and tests
// against its ends. Angles are degrees unless a name says radians. Rounding is half to even. Zero lines and
// equal ends give infinities or not-a-number values, unchecked; conversions to integers saturate (not-a-number
// gives 0).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

#include "engine/core/saturating_cast.h"
#include "engine/math/euler.h"
#include "engine/math/math.h"
#include "engine/math/random.h"

namespace ostrel {

namespace ExtensionsVector2 {
inline glm::vec2 MultipliedBy(const glm::vec2& a, const glm::vec2& b) {
  return a * b;
}
/// Counter-clockwise.
inline glm::vec2 RotateRadians(const glm::vec2& v, float radians) {
  float c = std::cos(radians), s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
inline glm::vec2 Rotate(const glm::vec2& v, float degrees) {
  return RotateRadians(v, glm::radians(degrees));
}
/// Clockwise from +y in [0, 360): 0 for (0, 1), 90 for (1, 0).
inline float ToAngle(const glm::vec2& v) {
  float a = glm::degrees(std::atan2(v.x, v.y));
  return a < 0 ? a + 360 : a;
}
/// In [x, y], both ends included.
inline float RandomWithin(const glm::vec2& range) {
  return engine::Random::Shared().Range(range.x, range.y);
}
/// The ends rounded, then an integer in [x, y): (2.5, 3.5) draws 2 or 3.
inline int RandomIntWithin(const glm::vec2& range) {
  return engine::Random::Shared().Range(engine::SaturatingCast<int>(engine::RoundHalfToEven(range.x)),
                                        engine::SaturatingCast<int>(engine::RoundHalfToEven(range.y)));
}
inline glm::vec2 ProjectOnLine(const glm::vec2& v, const glm::vec2& line) {
  return line * (glm::dot(v, line) / glm::dot(line, line));
}
/// Ends included.
inline bool InInside(const glm::vec2& range, float value) {
  return range.x <= value && value <= range.y;
}
/// Ends included too: an end is both inside and outside.
inline bool IsOutside(const glm::vec2& range, float value) {
  return value <= range.x || value >= range.y;
}
inline glm::vec3 ToV3PlaneXY(const glm::vec2& v) {
  return {v.x, v.y, 0};
}
inline glm::vec3 ToV3PlaneXZ(const glm::vec2& v) {
  return {v.x, 0, v.y};
}
inline glm::vec3 ToV3PlaneYZ(const glm::vec2& v) {
  return {0, v.x, v.y};
}
}  // namespace ExtensionsVector2

namespace ExtensionsVector2Int {
inline glm::ivec2 MultipliedBy(const glm::ivec2& a, const glm::ivec2& b) {
  return a * b;
}
/// In [x, y): x when the range is empty.
inline int RandomWithin(const glm::ivec2& range) {
  return engine::Random::Shared().Range(range.x, range.y);
}
}  // namespace ExtensionsVector2Int

namespace ExtensionsVector3 {
inline glm::vec3 XY(const glm::vec3& v) {
  return {v.x, v.y, 0};
}
inline glm::vec3 XZ(const glm::vec3& v) {
  return {v.x, 0, v.z};
}
inline glm::vec3 YZ(const glm::vec3& v) {
  return {0, v.y, v.z};
}
inline glm::vec3 X(const glm::vec3& v) {
  return {v.x, 0, 0};
}
inline glm::vec3 Y(const glm::vec3& v) {
  return {0, v.y, 0};
}
inline glm::vec3 Z(const glm::vec3& v) {
  return {0, 0, v.z};
}
inline float XZMagnitude(const glm::vec3& v) {
  return std::sqrt(v.x * v.x + v.z * v.z);
}
inline glm::vec3 MultipliedBy(const glm::vec3& a, const glm::vec3& b) {
  return a * b;
}
inline glm::ivec3 RoundToInt(const glm::vec3& v) {
  return {engine::SaturatingCast<int>(engine::RoundHalfToEven(v.x)),
          engine::SaturatingCast<int>(engine::RoundHalfToEven(v.y)),
          engine::SaturatingCast<int>(engine::RoundHalfToEven(v.z))};
}
inline glm::ivec3 FloorToInt(const glm::vec3& v) {
  return {engine::SaturatingCast<int>(std::floor(v.x)), engine::SaturatingCast<int>(std::floor(v.y)),
          engine::SaturatingCast<int>(std::floor(v.z))};
}
inline glm::ivec3 CeilToInt(const glm::vec3& v) {
  return {engine::SaturatingCast<int>(std::ceil(v.x)), engine::SaturatingCast<int>(std::ceil(v.y)),
          engine::SaturatingCast<int>(std::ceil(v.z))};
}
/// Where `value` projects on the segment a..b, as a fraction clamped into [0, 1].
inline float InverseLerp(const glm::vec3& a, const glm::vec3& b, const glm::vec3& value) {
  glm::vec3 ab = b - a;
  return glm::clamp(glm::dot(value - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
}
inline glm::vec3 ProjectOnLine(const glm::vec3& v, const glm::vec3& line) {
  return line * (glm::dot(v, line) / glm::dot(line, line));
}
/// The rotation looking along the vector, world up as up.
inline glm::quat QuaternionLookDirection(const glm::vec3& v) {
  return engine::LookRotation(v);
}
/// The rotation of the Euler angles held in the vector.
inline glm::quat Quaternion(const glm::vec3& eulers) {
  return engine::EulerToQuat(eulers);
}
/// The Euler angles in [0, 360) of the rotation looking along the vector; zero for the zero vector.
inline glm::vec3 EulerAngles(const glm::vec3& direction) {
  if (glm::dot(direction, direction) < 1e-10f) return glm::vec3(0);
  return engine::QuatToEuler(engine::LookRotation(direction));
}
/// The forward axis turned by the Euler angles held in the vector.
inline glm::vec3 Direction(const glm::vec3& eulers) {
  return engine::EulerToQuat(eulers) * glm::vec3(0, 0, 1);
}
}  // namespace ExtensionsVector3

}  // namespace ostrel
