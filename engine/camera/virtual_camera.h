#pragma once
// A virtual camera is a pose a real camera can take: a position, a rotation and a field of view, worked out each
// late frame from what it follows. The CameraBrain on the real camera shows the live virtual camera of highest
// priority (the most recently activated one among equals) and blends when that changes. A virtual camera is live
// while it is enabled and its object is active in the hierarchy.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <vector>

#include "engine/scene/behaviour.h"

namespace engine {

class Transform;

/// What a virtual camera gives the real one.
struct CameraState {
  glm::vec3 position{0};
  glm::quat rotation{1, 0, 0, 0};
  float fieldOfView = 60;  ///< Vertical, degrees.
  /// Where the camera looks; the collider extension keeps the line from here to the camera clear.
  glm::vec3 lookAtPoint{0};
  bool hasLookAt = false;
};

class VirtualCamera : public Behaviour {
 public:
  static void Describe(Fields<VirtualCamera>& fields);
  ~VirtualCamera() override;

  int Priority() const { return priority; }
  void SetPriority(int value) { priority = value; }
  Transform* Follow() const { return follow.Get(); }
  void SetFollow(Transform* value) { follow = Ref<Transform>(value); }
  Transform* LookAt() const { return lookAt.Get(); }
  void SetLookAt(Transform* value) { lookAt = Ref<Transform>(value); }
  float FieldOfView() const { return fieldOfView; }

  const CameraState& State() const { return state; }
  /// Works out this late frame's pose; the brain calls it once per frame for every live camera.
  void UpdateCameraState(float deltaTime);
  /// Puts the camera at that pose now; a camera that follows a target keeps the pose as an offset from it.
  virtual void ForceCameraPosition(const glm::vec3& position, const glm::quat& rotation);

  /// When it last became live (a counter, not a time): ties in priority go to the latest.
  uint64_t ActivationOrder() const { return activationOrder; }
  /// The live virtual cameras, in no particular order.
  static const std::vector<VirtualCamera*>& Live();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  /// Fills `state` for this frame. The base keeps the object's own pose (a fixed camera).
  virtual void ComputeState(float deltaTime, CameraState& state);

 private:
  int priority = 10;
  Ref<Transform> follow;
  Ref<Transform> lookAt;
  float fieldOfView = 60;
  CameraState state;
  uint64_t activationOrder = 0;
  glm::vec3 followOffset{0};  // a plain camera's place relative to its Follow target
  bool hasFollowOffset = false;
};

}  // namespace engine
