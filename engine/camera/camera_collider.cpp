/*
 * Shortens the line from the look-at point to the camera when a sphere swept along it hits
 * something. The pull-in distance is kept between calls, so Adjust can apply an increase at once
 * and ease a decrease; only the state passed in is moved, not a transform.
 */
#include "engine/camera/camera_collider.h"

#include <algorithm>

#include "engine/camera/virtual_camera.h"
#include "engine/math/math.h"
#include "engine/physics/physics_world.h"

namespace engine {

VANTER_TYPE(engine::CameraCollider, "Engine.CameraCollider", engine::Behaviour);

namespace {
constexpr float kMinLength = 1e-4f;
}

void CameraCollider::Describe(Fields<CameraCollider>& fields) {
  fields.Add("collideAgainst", &CameraCollider::collideAgainst)
      .Add("cameraRadius", &CameraCollider::cameraRadius)
      .Add("minimumDistance", &CameraCollider::minimumDistance)
      .Add("smoothing", &CameraCollider::smoothing);
}

void CameraCollider::Adjust(CameraState& state, float deltaTime) {
  PhysicsWorld* world = PhysicsWorld::Find();
  glm::vec3 line = state.position - state.lookAtPoint;
  float distance = glm::length(line);
  // Without a look-at point, a world or enough length there is nothing to sweep, and the old
  // correction is dropped so it cannot carry over.
  if (!state.hasLookAt || !world || distance <= std::max(minimumDistance, kMinLength)) {
    correction = 0;
    correctionSpeed = 0;
    return;
  }
  glm::vec3 direction = line / distance;
  float wanted = 0;  // how far in the camera must come this frame
  QueryFilter filter;
  filter.mask = collideAgainst;
  // With distance 5, a hit at 3 and a minimum of 0.5, wanted is 2 and the camera ends 3 from the
  // look-at point.
  if (auto hit = world->SphereCast(state.lookAtPoint, cameraRadius, direction, distance, filter))
    wanted = distance - std::max(hit->distance, minimumDistance);
  wanted = std::clamp(wanted, 0.0f, distance - minimumDistance);

  if (wanted >= correction || smoothing <= 0) {
    correction = wanted;  // pulling in never waits: the target must not disappear behind the wall
    correctionSpeed = 0;
  } else if (deltaTime > 0) {
    correction = SmoothDamp(correction, wanted, correctionSpeed, smoothing, deltaTime);
    // Ends the easing exactly on the wanted value and clears the leftover speed.
    if (correction <= wanted + kMinLength) {
      correction = wanted;
      correctionSpeed = 0;
    }
  }
  correction = std::clamp(correction, 0.0f, distance - minimumDistance);
  state.position = state.lookAtPoint + direction * (distance - correction);
}

}  // namespace engine
