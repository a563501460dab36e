/*
 * Each late frame this eases a focus point towards the target, moves the distance towards its
 * goal, shortens it for obstacles, and then places the camera on a ray from the focus, looking
 * back at it. The distance passes through three values: targetDistance is the wish,
 * currentDistance the eased one, and adjustedDistance the one limited by collision. Climb events
 * and the public setters change the wish between frames, while ZoomOut drives currentDistance
 * directly for a set time.
 */
#include "game/climbing/camera/orbit_camera_controller.h"

#include "engine/math/euler.h"
#include "engine/math/math.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/runtime.h"
#include "game/climbing/movement/climb_controller.h"

namespace game {

VANTER_TYPE(game::OrbitCameraController, "Game.OrbitCameraController", engine::Behaviour);

namespace {
// Smoothing only creeps up on its goal, so a climb zoom counts as done within this distance; the
// normal smoothing time covers the rest.
constexpr float kZoomDoneTolerance = 0.1f;
}

void OrbitCameraController::Describe(engine::Fields<OrbitCameraController>& f) {
  f.Add("target", &OrbitCameraController::target)
      .Add("targetOffset", &OrbitCameraController::targetOffset)
      .Add("minVerticalAngle", &OrbitCameraController::minVerticalAngle)
      .Add("maxVerticalAngle", &OrbitCameraController::maxVerticalAngle)
      .Add("defaultDistance", &OrbitCameraController::defaultDistance)
      .Add("minDistance", &OrbitCameraController::minDistance)
      .Add("maxDistance", &OrbitCameraController::maxDistance)
      .Add("climbingZoomDistance", &OrbitCameraController::climbingZoomDistance)
      .Add("returnToOriginalAfterClimb", &OrbitCameraController::returnToOriginalAfterClimb)
      .Add("climbZoomSmoothTime", &OrbitCameraController::climbZoomSmoothTime)
      .Add("useCollisionDetection", &OrbitCameraController::useCollisionDetection)
      .Add("collisionLayers", &OrbitCameraController::collisionLayers)
      .Add("collisionOffset", &OrbitCameraController::collisionOffset)
      .Add("collisionRadius", &OrbitCameraController::collisionRadius)
      .Add("useSmoothing", &OrbitCameraController::useSmoothing)
      .Add("distanceSmoothTime", &OrbitCameraController::distanceSmoothTime)
      .Add("followSmoothTime", &OrbitCameraController::followSmoothTime)

      .ExecutionOrder(50);  // after the characters' late work
}

void OrbitCameraController::OnStart() {
  // A target assigned in the fields wins; the tag search is the fallback.
  if (!target)
    if (engine::SceneObject* player = engine::Engine().FindWithTag("Player"))
      target = engine::Ref<engine::Transform>(&player->GetTransform());
  currentDistance = targetDistance = adjustedDistance = defaultDistance;
  glm::vec3 euler = GetTransform().EulerAngles();
  currentHorizontalAngle = euler.y;
  currentVerticalAngle = euler.x;
  if (!target) return;
  // Starts the focus at its goal, so the first frames do not glide in from the origin.
  currentTargetPosition = target->Position() + targetOffset;
  if (auto* climb = target->Owner().GetComponent<ClimbController>()) {
    climbController = engine::Ref<ClimbController>(climb);
    climb->OnClimbStart.Add(this, &OrbitCameraController::ClimbStarted);
    climb->OnClimbEnd.Add(this, &OrbitCameraController::ClimbEnded);
  }
}

// The character may outlive the camera, and its events would then call into a destroyed object.
void OrbitCameraController::OnDestroy() {
  if (ClimbController* climb = climbController.Get()) {
    climb->OnClimbStart.Remove(this, &OrbitCameraController::ClimbStarted);
    climb->OnClimbEnd.Remove(this, &OrbitCameraController::ClimbEnded);
  }
}

// Moves the focus at once, unlike the inline Target setter, after which smoothing glides to the
// new target.
void OrbitCameraController::SetTarget(engine::Transform* newTarget) {
  target = engine::Ref<engine::Transform>(newTarget);
  if (newTarget) currentTargetPosition = newTarget->Position() + targetOffset;
}

void OrbitCameraController::SetDistance(float distance) {
  float clamped = glm::clamp(distance, minDistance, maxDistance);
  // A new goal during a climb counts as the player's own zoom and cancels the return afterwards.
  // The climb zoom's own call is told apart by its running flag together with its exact distance.
  if (climbController && climbController->IsClimbing() && clamped != targetDistance &&
      (!isClimbZooming || clamped != climbingZoomDistance))
    hasManualZoomDuringClimb = true;
  targetDistance = clamped;
}

void OrbitCameraController::SetAngles(float horizontal, float vertical) {
  currentHorizontalAngle = horizontal;
  currentVerticalAngle = glm::clamp(vertical, minVerticalAngle, maxVerticalAngle);
}

// The angles jump at once, while the distance eases back when smoothing is on.
void OrbitCameraController::ResetToDefault() {
  targetDistance = defaultDistance;
  currentHorizontalAngle = 0;
  currentVerticalAngle = 20;
}

// Only ever lengthens the distance: returns 0 when the camera is already far enough, otherwise the
// seconds the zoom will take. targetDistance is not touched, so the camera returns to it once the
// zoom ends.
float OrbitCameraController::ZoomOut(float targetZoomDistance, float zoomSmoothTime) {
  float goal = glm::clamp(targetZoomDistance, minDistance, maxDistance);
  if (currentDistance >= goal) return 0;
  isCustomZooming = true;
  customZoomStartTime = static_cast<float>(engine::GameTime().time);
  customZoomDuration = zoomSmoothTime;
  customZoomStartDistance = currentDistance;
  customZoomTargetDistance = goal;
  return zoomSmoothTime;
}

void OrbitCameraController::OnLateUpdate() {
  if (!target) return;
  float dt = engine::GameTime().deltaTime;
  float now = static_cast<float>(engine::GameTime().time);
  // Catches zooms made through the inline Distance setter, which does not raise the flag itself. A
  // preClimbDistance above 0 means that this climb did start a zoom.
  if (climbController && climbController->IsClimbing() && !isClimbZooming && targetDistance != climbingZoomDistance &&
      preClimbDistance > 0)
    hasManualZoomDuringClimb = true;

  glm::vec3 goal = target->Position() + targetOffset;
  currentTargetPosition =
      useSmoothing ? engine::SmoothDamp(currentTargetPosition, goal, targetPositionVelocity, followSmoothTime, dt)
                   : goal;

  if (isCustomZooming) {
    // A duration of zero goes straight to the end instead of dividing by it.
    float t = customZoomDuration > 0 ? glm::clamp((now - customZoomStartTime) / customZoomDuration, 0.0f, 1.0f) : 1;
    // Eases in and out: a quarter of the time gives 0.15625, so a zoom from 5 to 9 stands at
    // 5.625; half the time gives exactly half.
    float s = t * t * (3 - 2 * t);
    currentDistance = customZoomStartDistance + (customZoomTargetDistance - customZoomStartDistance) * s;
  } else if (useSmoothing || isClimbZooming) {
    currentDistance = engine::SmoothDamp(currentDistance, targetDistance, distanceVelocity,
                                         isClimbZooming ? climbZoomSmoothTime : distanceSmoothTime, dt);
  } else {
    currentDistance = targetDistance;
  }

  // Starts from straight behind the focus and turns by pitch, then yaw. With yaw 0, pitch 30 and
  // length 8 the camera sits 4 above the focus and about 6.9 behind it.
  glm::vec3 direction = engine::EulerToQuat({currentVerticalAngle, currentHorizontalAngle, 0}) * glm::vec3(0, 0, -1);
  float length = currentDistance;
  if (useCollisionDetection) {
    length = CollisionLimitedDistance(currentTargetPosition, direction, currentDistance);
    // The collision distance has its own smoothing and may be the longer one; the cap keeps the
    // camera from running ahead of the climb zoom.
    if (isClimbZooming) length = std::min(length, currentDistance);
  }
  engine::Transform& t = GetTransform();
  t.SetPosition(currentTargetPosition + direction * length);
  t.SetRotation(engine::LookRotation(currentTargetPosition - t.Position()));

  if (isClimbZooming && std::abs(currentDistance - targetDistance) < kZoomDoneTolerance) isClimbZooming = false;
  if (isCustomZooming && now - customZoomStartTime >= customZoomDuration) {
    isCustomZooming = false;
    currentDistance = customZoomTargetDistance;
  }
}

// Casts a little past the wished distance so that a wall just behind the camera counts too. With
// an offset of 0.2, a hit at 4 gives 3.8, and one at 2.1 gives 1.9, raised to a minDistance of 2.
// The result is smoothed from last frame's value, so the camera takes several frames to pull in or
// back out.
float OrbitCameraController::CollisionLimitedDistance(const glm::vec3& focus, const glm::vec3& direction,
                                                      float desired) {
  float smoothTime = isClimbZooming ? climbZoomSmoothTime : distanceSmoothTime;
  if (auto* physics = engine::PhysicsWorld::Find()) {
    engine::QueryFilter filter;
    filter.mask = collisionLayers;
    if (auto hit = physics->SphereCast(focus, collisionRadius, direction, desired + collisionOffset, filter))
      desired = std::max(hit->distance - collisionOffset, minDistance);
  }
  float result = useSmoothing ? engine::SmoothDamp(adjustedDistance, desired, adjustedDistanceVelocity, smoothTime,
                                                   engine::GameTime().deltaTime)
                              : desired;
  adjustedDistance = result;
  return result;
}

void OrbitCameraController::ClimbStarted() {
  // Already as far out as the climb view: preClimbDistance stays 0, and ClimbEnded then has
  // nothing to return to.
  if (targetDistance >= climbingZoomDistance) return;
  preClimbDistance = targetDistance;
  // Must be set before SetDistance below, which would otherwise take this zoom for a manual one.
  isClimbZooming = true;
  hasManualZoomDuringClimb = false;
  adjustedDistance = currentDistance;
  SetDistance(climbingZoomDistance);
}

// Goes back to the distance from before the climb only if the option is on and the player did not
// zoom meanwhile. A climb that went from 5 to 8 otherwise stays at 8.
void OrbitCameraController::ClimbEnded() {
  if (returnToOriginalAfterClimb && preClimbDistance > 0 && !hasManualZoomDuringClimb) {
    isClimbZooming = true;
    adjustedDistance = currentDistance;
    SetDistance(preClimbDistance);
  } else {
    isClimbZooming = false;
  }
  preClimbDistance = 0;
  // Cleared last, since the SetDistance call above may raise it while the character still counts
  // as climbing.
  hasManualZoomDuringClimb = false;
}

}  // namespace game
