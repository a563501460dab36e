#pragma once
// Sets the depth-texture mode of the camera on its own object when created. The object must carry a camera;
// without one it logs an error naming the object and does nothing.

#include "engine/render/camera.h"
#include "engine/scene/behaviour.h"

namespace game {

class CameraDepthTextureMode : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<CameraDepthTextureMode>& fields);

  engine::DepthTextureMode depthTextureMode = engine::DepthTextureMode::None;

 protected:
  void OnAwake() override;
};

}  // namespace game
