/*
 * Implements the vector, rotation and smoothing helpers as free functions that keep no state;
 * SmoothDamp's velocity lives with the caller and must be passed back on each step. Degenerate
 * input is mostly handled by early returns or a substitute axis before a division or normalisation
 * could produce NaN. The direction functions share AnyPerpendicular for opposite vectors, whose
 * cross product gives no axis.
 */
#include "engine/math/math.h"

#include <algorithm>
#include <cmath>

#include "engine/math/euler.h"

namespace engine {

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
  float len = glm::length(forward);
  if (len <= 1e-5f) return glm::quat(1, 0, 0, 0);
  glm::vec3 f = forward / len;
  glm::vec3 u = up;
  // With up nearly parallel to forward the cross product below would vanish, so another axis
  // stands in. Looking straight up, f = (0, 1, 0), takes +z; the 0.9 test keeps the substitute
  // away from f itself.
  if (std::abs(glm::dot(f, glm::normalize(u))) > 0.9999f)
    u = std::abs(f.y) > 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  glm::vec3 r = glm::normalize(glm::cross(u, f));  // left-handed: right = up x forward
  glm::vec3 realUp = glm::cross(f, r);
  glm::mat3 m(r, realUp, f);
  return glm::normalize(glm::quat_cast(m));
}

namespace {
constexpr float kDegrees = 57.29577951308232f;
// Keeps omega finite when the caller passes a smoothTime of zero or less.
constexpr float kMinSmoothTime = 1e-4f;
constexpr float kTinySquared = 1e-15f;  // squared lengths below this count as zero for angles
}  // namespace

// The absolute floor matters at zero: comparing 0 with 0 gives a relative tolerance of 0, and the
// strict test would fail without it.
bool Approximately(float a, float b) {
  return std::fabs(b - a) <
         std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8);
}

double RoundHalfToEven(double value) {
  double whole = std::trunc(value);
  double fraction = value - whole;
  // std::round would send halves away from zero, so exact halves are settled here: -3.5 truncates
  // to -3, which is odd, and steps on to -4.
  if (std::fabs(fraction) == 0.5) return std::fmod(whole, 2.0) == 0 ? whole : whole + (value < 0 ? -1 : 1);
  return std::round(value);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed) {
  // Written as a negated test so that a NaN step also returns early.
  if (!(dt > 0)) return current;
  smoothTime = std::max(kMinSmoothTime, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  // A rational approximation of exp(-x) that stays between 0 and 1 for positive x: x = 1 gives 1 /
  // 2.715, about 0.368.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  const float maxChange = maxSpeed * smoothTime;
  // Limiting the distance limits the speed. The default infinite maxSpeed leaves the change as it
  // is, and goal then equals the target up to rounding.
  change = std::clamp(change, -maxChange, maxChange);
  const float goal = current - change;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = goal + (change + temp) * decay;
  // Never past the target: stop on it.
  if ((target - current > 0) == (output > target)) {
    output = target;
    velocity = (output - target) / dt;
  }
  return output;
}

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime, float dt,
                     float maxSpeed) {
  if (!(dt > 0)) return current;
  smoothTime = std::max(kMinSmoothTime, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  glm::vec3 change = ClampLength(current - target, maxSpeed * smoothTime);
  const glm::vec3 goal = current - change;
  const glm::vec3 temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  glm::vec3 output = goal + (change + temp) * decay;
  // A positive dot product means the output has passed the plane through the target at right
  // angles to the path, the vector form of the scalar overshoot test.
  if (glm::dot(target - current, output - target) > 0) {
    output = target;
    velocity = glm::vec3(0);
  }
  return output;
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta) {
  glm::vec3 d = target - current;
  float length = glm::length(d);
  // With a negative maxDelta the first test fails even on the target, so the zero test is what
  // prevents 0 / 0.
  if (length <= maxDelta || length == 0) return target;
  return current + d / length * maxDelta;
}

float Angle(const glm::quat& a, const glm::quat& b) {
  // q and -q are the same rotation, hence the absolute value; the cap keeps rounding from pushing
  // acos out of its domain.
  float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
  // Rotations within about 0.16 degrees of each other count as equal.
  return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * kDegrees;
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
  float angle = Angle(from, to);
  // Also avoids dividing by a zero angle below.
  if (angle == 0) return to;
  return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

namespace {
// Expects a unit vector. Switching axis when v lies mostly along x keeps the cross product well
// away from zero.
glm::vec3 AnyPerpendicular(const glm::vec3& v) {
  glm::vec3 axis = std::fabs(v.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
  return glm::normalize(glm::cross(v, axis));
}
}  // namespace

glm::vec3 RotateTowards(const glm::vec3& current, const glm::vec3& target, float maxRadians, float maxLengthDelta) {
  float lc = glm::length(current), lt = glm::length(target);
  // A near-zero vector has no direction to turn, so the move is a straight line.
  if (lc <= kNormalizeEpsilon || lt <= kNormalizeEpsilon) return MoveTowards(current, target, maxLengthDelta);
  glm::vec3 a = current / lc, b = target / lt;
  float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
  float length = MoveTowards(lc, lt, maxLengthDelta);
  if (angle <= maxRadians) return b * length;
  glm::vec3 axis = glm::cross(a, b);
  axis = glm::length(axis) > kNormalizeEpsilon ? glm::normalize(axis) : AnyPerpendicular(a);
  return glm::angleAxis(maxRadians, axis) * a * length;
}

glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to) {
  glm::vec3 a = Normalized(from), b = Normalized(to);
  if (a == glm::vec3(0) || b == glm::vec3(0)) return glm::quat(1, 0, 0, 0);
  float d = glm::dot(a, b);
  if (d < -0.999999f) return glm::angleAxis(3.14159265f, AnyPerpendicular(a));
  glm::vec3 c = glm::cross(a, b);
  // (1 + cos, axis * sin) normalises to the half-angle quaternion without trigonometry: +x onto +y
  // gives (1, 0, 0, 1), a quarter turn about z. Opposite vectors would make all four parts vanish,
  // so they are handled above.
  return glm::normalize(glm::quat(1 + d, c.x, c.y, c.z));
}

glm::vec3 SlerpVector(const glm::vec3& a, const glm::vec3& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  float la = glm::length(a), lb = glm::length(b);
  if (la <= kNormalizeEpsilon || lb <= kNormalizeEpsilon) return glm::mix(a, b, t);
  glm::vec3 da = a / la, db = b / lb;
  float angle = std::acos(std::clamp(glm::dot(da, db), -1.0f, 1.0f));
  if (angle < 1e-6f) return glm::mix(a, b, t);
  glm::vec3 axis = glm::cross(da, db);
  axis = glm::length(axis) > kNormalizeEpsilon ? glm::normalize(axis) : AnyPerpendicular(da);
  // Direction and length blend separately: halfway from length 2 along x to length 4 along y is
  // length 3 at 45 degrees.
  return glm::angleAxis(angle * t, axis) * da * (la + (lb - la) * t);
}

float Angle(const glm::vec3& a, const glm::vec3& b) {
  float denominator = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
  if (denominator < kTinySquared) return 0;
  return std::acos(std::clamp(glm::dot(a, b) / denominator, -1.0f, 1.0f)) * kDegrees;
}

glm::vec3 ClampLength(const glm::vec3& v, float maxLength) {
  float sq = glm::dot(v, v);
  if (sq <= maxLength * maxLength) return v;
  return v / std::sqrt(sq) * maxLength;
}

glm::vec3 Project(const glm::vec3& v, const glm::vec3& onNormal) {
  float sq = glm::dot(onNormal, onNormal);
  if (sq < std::numeric_limits<float>::epsilon()) return glm::vec3(0);
  // Dividing by the squared length lets onNormal have a length other than 1: (3, 4, 0) on (2, 0,
  // 0) gives (3, 0, 0).
  return onNormal * (glm::dot(v, onNormal) / sq);
}

glm::vec3 ProjectOnPlane(const glm::vec3& v, const glm::vec3& n) {
  // A near-zero n projects to zero, so v comes back unchanged.
  return v - Project(v, n);
}

float DeltaAngle(float current, float target) {
  // fmod keeps the sign, leaving at most one turn to correct: 350 to 10 gives -340, then 20.
  float d = std::fmod(target - current, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

glm::vec3 EulerAngles(const glm::quat& rotation) {
  return QuatToEuler(rotation);
}

}  // namespace engine
