#pragma once
// Keeps its object on the main camera's pose each late frame (a second camera or an effect that rides along).

#include "engine/scene/behaviour.h"

namespace engine {
class Camera;
}

namespace game {

class FollowMainCamera : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<FollowMainCamera>& fields);
  engine::Ref<engine::Camera> mainCamera;

 protected:
  void OnAwake() override;
  void OnLateUpdate() override;

 private:
  engine::Ref<engine::Transform> mainCamTf;
};

}  // namespace game
