#pragma once
// The climbing game's third-person camera: keeps the camera on a sphere around a focus point above the player,
// orbits by drag, zooms by pinch or wheel, pulls in front of walls with a sphere cast, and zooms out by itself
// while the character climbs. Works in the late phase, after the character has moved.

#include <glm/glm.hpp>

#include "engine/scene/behaviour.h"

namespace game {

class ClimbController;

class OrbitCameraController : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<OrbitCameraController>& fields);

  engine::Transform* Target() const { return target.Get(); }
  void Target(engine::Transform* value) { target = engine::Ref<engine::Transform>(value); }
  float Distance() const { return currentDistance; }
  void Distance(float value) { targetDistance = glm::clamp(value, minDistance, maxDistance); }
  void SetTarget(engine::Transform* newTarget);
  void SetDistance(float distance);
  void SetAngles(float horizontal, float vertical);
  void ResetToDefault();
  void SetCollisionDetection(bool enabled) { useCollisionDetection = enabled; }
  void SetCollisionLayers(uint32_t layers) { collisionLayers = layers; }
  float ZoomOut(float targetZoomDistance, float zoomSmoothTime);
  float HorizontalAngle() const { return currentHorizontalAngle; }
  float VerticalAngle() const { return currentVerticalAngle; }
  /// Written directly by the input handler (not through SetAngles).
  void WriteAngles(float horizontal, float vertical) {
    currentHorizontalAngle = horizontal;
    currentVerticalAngle = vertical;
  }

  engine::Ref<engine::Transform> target;
  glm::vec3 targetOffset{0, 1, 0};
  float minVerticalAngle = -30;
  float maxVerticalAngle = 60;
  float defaultDistance = 5;
  float minDistance = 2;
  float maxDistance = 10;
  float climbingZoomDistance = 8;
  bool returnToOriginalAfterClimb = false;
  float climbZoomSmoothTime = 0.5f;
  bool useCollisionDetection = true;
  uint32_t collisionLayers = 0xFFFFFFFFu;
  float collisionOffset = 0.2f;
  float collisionRadius = 0.1f;
  bool useSmoothing = true;
  float distanceSmoothTime = 0.2f;
  float followSmoothTime = 0.1f;

 protected:
  void OnStart() override;
  void OnDestroy() override;
  void OnLateUpdate() override;

 private:
  float CollisionLimitedDistance(const glm::vec3& focus, const glm::vec3& direction, float desired);
  void ClimbStarted();
  void ClimbEnded();

  float currentHorizontalAngle = 0;
  float currentVerticalAngle = 0;
  float currentDistance = 5;
  float targetDistance = 5;
  float preClimbDistance = 0;
  glm::vec3 currentTargetPosition{0};
  glm::vec3 targetPositionVelocity{0};
  float distanceVelocity = 0;
  float adjustedDistance = 5;
  float adjustedDistanceVelocity = 0;
  engine::Ref<ClimbController> climbController;
  bool isClimbZooming = false;
  bool hasManualZoomDuringClimb = false;
  bool isCustomZooming = false;
  float customZoomStartTime = 0;
  float customZoomDuration = 0;
  float customZoomStartDistance = 0;
  float customZoomTargetDistance = 0;
};

}  // namespace game
