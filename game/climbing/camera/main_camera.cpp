/*
 * Looks up the main camera afresh on each call, so callers follow a camera change.
 */
#include "game/climbing/camera/main_camera.h"

#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"

namespace game {

engine::Transform* MainCameraTransform() {
  engine::Camera* camera = engine::Camera::Main();
  return camera ? &camera->GetTransform() : nullptr;
}

void MainCameraFlatAxes(glm::vec3& forward, glm::vec3& right) {
  engine::Camera* camera = engine::Camera::Main();
  glm::vec3 f = camera ? camera->GetTransform().Forward() : glm::vec3(0, 0, 1);
  glm::vec3 r = camera ? camera->GetTransform().Right() : glm::vec3(1, 0, 0);
  // Dropping y shortens the vector, so it is scaled back to length 1: looking 60 degrees down
  // leaves 0.5, and walking speed must not depend on pitch.
  forward = engine::Normalized(glm::vec3(f.x, 0, f.z));
  right = engine::Normalized(glm::vec3(r.x, 0, r.z));
}

}  // namespace game
