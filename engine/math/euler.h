#pragma once
// Euler angles in degrees, applied z, then x, then y: yaw 90 turns +z into +x, positive pitch looks down.
// Read-back angles lie in [0, 360).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

glm::quat EulerToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEuler(const glm::quat& rotation);

}  // namespace engine
