/*
 * Keeps the list of enabled virtual cameras and computes the state of each. OnEnable and OnDisable
 * maintain the list, and UpdateCameraState runs the overridable ComputeState before any enabled
 * collider adjusts the result. The state persists between updates, so ComputeState must reset what
 * should not carry over.
 */
#include "engine/camera/virtual_camera.h"

#include <algorithm>

#include "engine/camera/camera_collider.h"
#include "engine/core/static_state.h"
#include "engine/math/math.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine {

VANTER_TYPE(engine::VirtualCamera, "Engine.VirtualCamera", engine::Behaviour);

namespace {

struct Registry {
  std::vector<VirtualCamera*> live;
  uint64_t activations = 0;
};

Registry& Cameras() {
  return ResettableState<Registry>();
}

void Unlist(VirtualCamera* camera) {
  auto& live = Cameras().live;
  live.erase(std::remove(live.begin(), live.end(), camera), live.end());
}

}  // namespace

void VirtualCamera::Describe(Fields<VirtualCamera>& fields) {
  fields.Add("priority", &VirtualCamera::priority)
      .Add("follow", &VirtualCamera::follow)
      .Add("lookAt", &VirtualCamera::lookAt)
      .Add("fieldOfView", &VirtualCamera::fieldOfView);
}

VirtualCamera::~VirtualCamera() {
  // Leaves no dangling pointer in the shared list; unlisting a camera that is already gone from it
  // does nothing.
  Unlist(this);
}

const std::vector<VirtualCamera*>& VirtualCamera::Live() {
  return Cameras().live;
}

void VirtualCamera::OnEnable() {
  Registry& registry = Cameras();
  // The count only grows, so a camera enabled again ranks as newer than those enabled before it.
  activationOrder = ++registry.activations;
  Unlist(this);
  registry.live.push_back(this);
  // A camera coming live starts from where its rig puts it, not from a pose of long ago.
  UpdateCameraState(0);
}

void VirtualCamera::OnDisable() {
  Unlist(this);
}

void VirtualCamera::UpdateCameraState(float deltaTime) {
  state.fieldOfView = fieldOfView;
  ComputeState(deltaTime, state);
  // The collider changes the state but not the transform, so a plain camera's next update starts
  // from the pose before the correction.
  if (auto* collider = Owner().GetComponent<CameraCollider>(); collider && collider->IsActiveAndEnabled())
    collider->Adjust(state, deltaTime);
}

void VirtualCamera::ForceCameraPosition(const glm::vec3& position, const glm::quat& rotation) {
  Transform& transform = GetTransform();
  transform.SetPosition(position);
  transform.SetRotation(rotation);
  // The offset must follow the forced position, or the next ComputeState would move the camera
  // back. Without a target the flag is cleared, and the offset is taken afresh once there is one.
  if (Transform* target = Follow()) followOffset = position - target->Position();
  hasFollowOffset = Follow() != nullptr;
  state.position = position;
  state.rotation = rotation;
}

void VirtualCamera::ComputeState(float, CameraState& out) {
  Transform& transform = GetTransform();
  if (Transform* target = Follow()) {
    // A plain camera with a Follow target keeps the offset it had when it first followed (or was forced to).
    if (!hasFollowOffset) {
      followOffset = transform.Position() - target->Position();
      hasFollowOffset = true;
    }
    // The offset is in world axes and does not turn with the target: with offset (0, 2, -5) and
    // the target at (3, 0, 0), the camera stands at (3, 2, -5).
    transform.SetPosition(target->Position() + followOffset);
  }
  out.position = transform.Position();
  out.rotation = transform.Rotation();
  // Cleared on each call, so a removed LookAt target does not leave the collider working with an
  // old point.
  out.hasLookAt = false;
  if (Transform* aim = LookAt()) {
    out.lookAtPoint = aim->Position();
    out.hasLookAt = true;
    glm::vec3 forward = out.lookAtPoint - out.position;
    if (glm::dot(forward, forward) > 1e-8f) out.rotation = LookRotation(forward);
  }
}

}  // namespace engine
