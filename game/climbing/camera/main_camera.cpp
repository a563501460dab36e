#include "game/climbing/camera/main_camera.h"

#include "engine/math/math.h"
#include "engine/scene/runtime.h"

namespace game {

engine::Transform* MainCameraTransform() {
  engine::SceneObject* camera = engine::Engine().FindWithTag("MainCamera");
  return camera ? &camera->GetTransform() : nullptr;
}

void MainCameraFlatAxes(glm::vec3& forward, glm::vec3& right) {
  glm::vec3 f(0, 0, 1), r(1, 0, 0);
  forward = engine::Normalized(glm::vec3(f.x, 0, f.z));
  right = engine::Normalized(glm::vec3(r.x, 0, r.z));
}

}  // namespace game
