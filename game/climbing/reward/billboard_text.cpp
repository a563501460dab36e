/*
 * Turns the owner late in each frame along the line between camera and text, using a cached camera
 * transform that SetUpCamera fills from targetCamera first and the main camera second, and that is
 * looked up again whenever it is empty.
 */
#include "game/climbing/reward/billboard_text.h"

#include "engine/math/math.h"
#include "game/climbing/camera/main_camera.h"

namespace game {

VANTER_TYPE(game::BillboardText, "Torvane.UI.BillboardText", engine::Behaviour);

void BillboardText::Describe(engine::Fields<BillboardText>& fields) {
  fields.Add("useMainCamera", &BillboardText::useMainCamera)
      .Add("targetCamera", &BillboardText::targetCamera)
      .Add("lockAxisY", &BillboardText::lockAxisY);
}

void BillboardText::SetUpCamera() {
  if (targetCamera) {
    cameraTransform = targetCamera;
  } else {
    cameraTransform = engine::Ref<engine::Transform>(useMainCamera ? MainCameraTransform() : nullptr);
  }
}

void BillboardText::SetTargetCamera(engine::Transform* camera) {
  targetCamera = engine::Ref<engine::Transform>(camera);
  cameraTransform = targetCamera;
}

void BillboardText::OnLateUpdate() {
  if (!cameraTransform) SetUpCamera();
  engine::Transform* camera = cameraTransform.Get();
  if (!camera) return;
  glm::vec3 direction = camera->Position() - GetTransform().Position();
  if (lockAxisY) direction.y = 0;
  // No direction is left when the camera sits on the text or, with lockAxisY, straight above or
  // below it; the last rotation then stays.
  if (glm::dot(direction, direction) < 1e-10f) return;
  GetTransform().SetRotation(engine::LookRotation(-direction));
}

}  // namespace game
