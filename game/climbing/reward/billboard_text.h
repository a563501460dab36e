#pragma once
// Turns a world-space text toward the camera every late frame: its forward axis points away from the camera,
// so the text reads from it; with lockAxisY it only turns about the vertical and stays upright.

#include "engine/scene/behaviour.h"

namespace game {

class BillboardText : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<BillboardText>& fields);
  /// Uses that camera from now on; with none, the next late frame falls back to the main camera.
  void SetTargetCamera(engine::Transform* camera);

  bool useMainCamera = true;
  engine::Ref<engine::Transform> targetCamera;  ///< A camera's transform; the main camera's when unset.
  bool lockAxisY = true;

 protected:
  void OnAwake() override { SetUpCamera(); }
  void OnEnable() override { SetUpCamera(); }
  void OnLateUpdate() override;

 private:
  void SetUpCamera();

  engine::Ref<engine::Transform> cameraTransform;
};

}  // namespace game
