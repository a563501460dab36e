#pragma once
// The main camera's forward and right vectors flattened onto the ground plane, for camera-relative walking.

#include <glm/glm.hpp>

namespace engine {
class Transform;
}

namespace game {

/// The main camera's transform, or nullptr when the scene has none.
engine::Transform* MainCameraTransform();

/// Each vector has y = 0 and unit length, or is zero when the camera looks straight along y.
void MainCameraFlatAxes(glm::vec3& forward, glm::vec3& right);

}  // namespace game
