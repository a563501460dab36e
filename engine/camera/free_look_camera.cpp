/*
 * Converts two axis values into a position around the Follow target, and a forced position back
 * into axis values. ComputeState steps the axes, then OrbitOffset combines the height and radius
 * from OrbitAt with the horizontal angle plus BaseHeading. ForceCameraPosition runs the same
 * geometry in reverse, so the two must agree on signs and on the base heading. Without a Follow
 * target both fall back to the plain virtual camera.
 */
#include "engine/camera/free_look_camera.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

#include "engine/camera/camera_field_codecs.h"
#include "engine/math/euler.h"
#include "engine/math/math.h"
#include "engine/scene/transform.h"

namespace engine {

VANTER_TYPE(engine::FreeLookCamera, "Engine.FreeLookCamera", engine::VirtualCamera);

namespace {

constexpr int kTop = 0, kMiddle = 1, kBottom = 2;
constexpr int kCoarseSamples = 64;  // ring search: first pass
constexpr int kRefineSteps = 40;    // ring search: ternary refinement around the best sample
constexpr float kMinHorizontal = 1e-4f;

// Degrees about the vertical axis: +z gives 0 and +x gives 90.
float Heading(const glm::vec3& direction) {
  return glm::degrees(std::atan2(direction.x, direction.z));
}

// With a zero deltaTime it adds no input and only brings the value back into range.
void Step(CameraAxis& axis, float deltaTime) {
  axis.Value += axis.InputAxisValue * axis.maxSpeed * deltaTime;
  float span = axis.maxValue - axis.minValue;
  if (axis.wrap && span > 0) {
    axis.Value = axis.minValue + std::fmod(axis.Value - axis.minValue, span);
    // fmod keeps the sign of its input, so values below the minimum need one more span: in
    // -180..180, -190 becomes -10 after fmod, then -190, then 170.
    if (axis.Value < axis.minValue) axis.Value += span;
  } else {
    // The inner max keeps the bounds ordered, which std::clamp requires, even when maxValue is
    // below minValue.
    axis.Value = std::clamp(axis.Value, axis.minValue, std::max(axis.minValue, axis.maxValue));
  }
}

}  // namespace

void FreeLookCamera::Describe(Fields<FreeLookCamera>& fields) {
  fields.Add("XAxis", &FreeLookCamera::XAxis)
      .Add("YAxis", &FreeLookCamera::YAxis)
      .Add("Orbits", &FreeLookCamera::Orbits)
      .Add("headingFromTarget", &FreeLookCamera::headingFromTarget);
}

// Both halves meet at the middle ring, so there is no jump at 0.5. With the default rings, y =
// 0.75 lies halfway from middle to top: height 3.5, radius 2.375.
CameraOrbit FreeLookCamera::OrbitAt(float y) const {
  y = std::clamp(y, 0.0f, 1.0f);
  const CameraOrbit& low = y < 0.5f ? Orbits[kBottom] : Orbits[kMiddle];
  const CameraOrbit& high = y < 0.5f ? Orbits[kMiddle] : Orbits[kTop];
  float t = y < 0.5f ? y * 2 : (y - 0.5f) * 2;
  return {low.height + (high.height - low.height) * t, low.radius + (high.radius - low.radius) * t};
}

float FreeLookCamera::BaseHeading() const {
  Transform* target = Follow();
  if (!headingFromTarget || !target) return 0;
  glm::vec3 forward = target->Forward();
  forward.y = 0;
  // A target facing almost straight up or down has no usable horizontal direction, so it counts as
  // heading 0.
  return glm::dot(forward, forward) > kMinHorizontal ? Heading(forward) : 0;
}

glm::vec3 FreeLookCamera::OrbitOffset() const {
  CameraOrbit orbit = OrbitAt(YAxis.Value);
  // Heading 0 puts the camera behind (at -z of) the direction it looks along.
  return EulerToQuat({0, XAxis.Value + BaseHeading(), 0}) * glm::vec3(0, orbit.height, -orbit.radius);
}

void FreeLookCamera::ForceCameraPosition(const glm::vec3& position, const glm::quat& rotation) {
  Transform* target = Follow();
  if (!target) {
    VirtualCamera::ForceCameraPosition(position, rotation);
    return;
  }
  glm::vec3 offset = position - target->Position();
  float horizontal = glm::length(glm::vec2(offset.x, offset.z));
  if (horizontal > kMinHorizontal) {
    // The offset is negated because the camera sits behind its heading, and the base heading is
    // subtracted because OrbitOffset adds it again. Straight above or below the target, the angle
    // is left as it was.
    XAxis.Value = Heading(-offset) - BaseHeading();
    Step(XAxis, 0);
  }
  // The vertical value whose ring point (radius, height) lies nearest the asked (horizontal distance, height).
  auto miss = [&](float y) {
    CameraOrbit orbit = OrbitAt(y);
    float dr = orbit.radius - horizontal, dh = orbit.height - offset.y;
    return dr * dr + dh * dh;
  };
  float best = 0;
  // The path over the rings bends at the middle, so the miss can have two dips; sampling the whole
  // range picks one before the refinement, which needs a single dip.
  for (int i = 0; i <= kCoarseSamples; ++i) {
    float y = static_cast<float>(i) / kCoarseSamples;
    if (miss(y) < miss(best)) best = y;
  }
  float lo = std::max(0.0f, best - 1.0f / kCoarseSamples), hi = std::min(1.0f, best + 1.0f / kCoarseSamples);
  for (int i = 0; i < kRefineSteps; ++i) {
    float a = lo + (hi - lo) / 3, b = hi - (hi - lo) / 3;
    if (miss(a) < miss(b))
      hi = b;
    else
      lo = a;
  }
  YAxis.Value = (lo + hi) / 2;
  Step(YAxis, 0);
  UpdateCameraState(0);
}

void FreeLookCamera::ComputeState(float deltaTime, CameraState& state) {
  Step(XAxis, deltaTime);
  Step(YAxis, deltaTime);
  Transform* target = Follow();
  if (!target) {
    VirtualCamera::ComputeState(deltaTime, state);
    return;
  }
  Transform* aim = LookAt() ? LookAt() : target;
  state.position = target->Position() + OrbitOffset();
  state.lookAtPoint = aim->Position();
  state.hasLookAt = true;
  glm::vec3 forward = state.lookAtPoint - state.position;
  // With the camera on its aim point there is no direction to look along, so the previous rotation
  // stays.
  if (glm::dot(forward, forward) > kMinHorizontal * kMinHorizontal) state.rotation = LookRotation(forward);
  GetTransform().SetPosition(state.position);
  GetTransform().SetRotation(state.rotation);
}

}  // namespace engine
