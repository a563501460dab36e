#pragma once
// Placement helpers between the world and the interface, and conversions between rotations, directions and yaw.
// Yaw is in degrees in [0, 360), 0 along +z and 90 along +x (the engine's yaw).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/bounds.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace ostrel {

class GameUtils {
 public:
  /// Places and sizes the rectangle over the screen projection of the bounds' front face (corners at min and
  /// max x and y; the near corners at min.z and max.z, the other two at z = 0), through
  /// ExtensionsRectTransform::SetWorldCornors. A null camera is the scene's main camera; nothing without one.
  static void RectransformFitBounds(engine::RectTransform& rectTransform, const engine::Bounds& bounds,
                                    engine::Camera* camera);
  /// The rotation applied to the forward axis (0, 0, 1).
  static glm::vec3 RotationDirection(const glm::quat& quaternion) { return quaternion * glm::vec3(0, 0, 1); }
  /// The same with y set to 0: a ground-plane direction.
  static glm::vec3 DirectionXY(const glm::quat& quaternion) {
    glm::vec3 d = RotationDirection(quaternion);
    return {d.x, 0, d.z};
  }
  /// The yaw of a direction: atan2(x, z) in degrees; (0, 0, 1) gives 0, (1, 0, 0) 90, (-1, 0, 0) 270.
  static float DirectionToEulersYByXZ(const glm::vec3& direction);
  /// atan2(z, x) in degrees, in [0, 360): the angle from +x towards +z.
  static float DirectionToEulersYByZX(const glm::vec3& direction);
};

}  // namespace ostrel
