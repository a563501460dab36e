/*
 * Turns the states of the enabled virtual cameras into one pose for the object the brain sits on.
 * OnLateUpdate refreshes those states first, because both the choice in PickLive and the mixing
 * read them. When the winner differs from the remembered one, the shown pose is frozen as the
 * start of a blend and the clock restarts; from then on Mix and Weight move from that frozen pose
 * towards the winner's current state.
 */
#include "engine/camera/camera_brain.h"

#include <algorithm>

#include "engine/camera/camera_field_codecs.h"
#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"

namespace engine {

VANTER_TYPE(engine::CameraBrain, "Engine.CameraBrain", engine::Behaviour);

namespace {

/// Runs after every other late hook, once the targets and their followers have moved.
constexpr int kBrainOrder = 1000;

// Returns null when no listed camera is enabled. With priorities 10, 10, 5 and activation orders
// 1, 4, 9, the second camera wins.
VirtualCamera* PickLive() {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* camera : VirtualCamera::Live()) {
    if (!camera->IsActiveAndEnabled()) continue;
    if (!best || camera->Priority() > best->Priority() ||
        (camera->Priority() == best->Priority() && camera->ActivationOrder() > best->ActivationOrder()))
      best = camera;
  }
  return best;
}

// Copies b first, so fields not mixed here, such as hasLookAt, come from the new camera at once.
CameraState Mix(const CameraState& a, const CameraState& b, float w) {
  CameraState out = b;
  out.position = glm::mix(a.position, b.position, w);
  out.rotation = Slerp(a.rotation, b.rotation, w);
  out.fieldOfView = a.fieldOfView + (b.fieldOfView - a.fieldOfView) * w;
  out.lookAtPoint = glm::mix(a.lookAtPoint, b.lookAtPoint, w);
  return out;
}

}  // namespace

// Clamping comes first, so a frame that overshoots the blend's end gets weight 1. At t = 0.25,
// EaseInOut gives 0.15625, EaseIn 0.0625 and EaseOut 0.4375.
float CameraBlendDefinition::Weight(float t) const {
  t = std::clamp(t, 0.0f, 1.0f);
  float u = 1 - t;
  switch (style) {
    case CameraBlendStyle::Cut:
      return 1;
    case CameraBlendStyle::EaseInOut:
      return t * t * (3 - 2 * t);
    case CameraBlendStyle::EaseIn:
      return t * t;
    case CameraBlendStyle::EaseOut:
      return 1 - u * u;
    case CameraBlendStyle::HardIn:
      return t * t * t;
    case CameraBlendStyle::HardOut:
      return 1 - u * u * u;
    case CameraBlendStyle::Linear:
      return t;
  }
  return t;
}

void CameraBrain::Describe(Fields<CameraBrain>& fields) {
  fields.Add("DefaultBlend", &CameraBrain::DefaultBlend).ExecutionOrder(kBrainOrder);
}

void CameraBrain::OnLateUpdate() {
  float deltaTime = GameTime().deltaTime;
  // Copied: a camera's update may enable or disable others.
  std::vector<VirtualCamera*> live = VirtualCamera::Live();
  for (VirtualCamera* camera : live)
    if (camera->IsActiveAndEnabled()) camera->UpdateCameraState(deltaTime);

  VirtualCamera* picked = PickLive();
  if (!picked) return;  // nothing to show: the camera stays where it is
  if (!hasShown) {
    active = picked;
    shown = picked->State();
    hasShown = true;
  } else if (picked != active.Get()) {
    // A change during a blend starts the new blend from what is on screen now.
    from = shown;
    active = picked;
    blendStyle = DefaultBlend.style;
    // A zero time makes IsBlending false, so a cut shows the winner this same frame and the
    // division by blendTime below is never reached with zero.
    blendTime = blendStyle == CameraBlendStyle::Cut ? 0 : std::max(0.0f, DefaultBlend.time);
    blendElapsed = 0;
  }

  if (IsBlending()) {
    blendElapsed += deltaTime;
    CameraBlendDefinition curve{blendStyle, blendTime};
    shown = Mix(from, picked->State(), curve.Weight(blendElapsed / blendTime));
  } else {
    shown = picked->State();
  }

  Transform& transform = GetTransform();
  transform.SetPosition(shown.position);
  transform.SetRotation(shown.rotation);
  if (auto* camera = Owner().GetComponent<Camera>()) camera->fieldOfView = shown.fieldOfView;
}

}  // namespace engine
