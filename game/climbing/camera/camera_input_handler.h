#pragma once
// Turns mouse and touch input into the orbit camera's angles and zoom: right-drag or a finger on the touch
// panel orbits, the wheel or a two-finger pinch zooms.

#include "engine/scene/behaviour.h"

namespace game {

class OrbitCameraController;
class FixedTouchField;

class CameraInputHandler : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<CameraInputHandler>& fields);
  void SetTouchField(FixedTouchField* newTouchField);
  void SetSensitivity(float mouse, float touch) {
    mouseSensitivity = mouse;
    touchSensitivity = touch;
  }

  engine::Ref<FixedTouchField> touchField;
  bool useMouseInput = true;
  float mouseSensitivity = 1;
  float touchSensitivity = 0.5f;
  float zoomSpeed = 2;

 protected:
  void OnAwake() override;
  void OnStart() override;
  void OnLateUpdate() override;

 private:
  engine::Ref<OrbitCameraController> cameraController;
};

}  // namespace game
