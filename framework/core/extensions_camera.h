#pragma once
// Camera helpers. Orthographic: size is the half-height in world units, aspect width / height. Perspective:
// the vertical field of view in degrees that shows a width, a height or a whole rectangle at a distance
// (the distance's sign is ignored).

#include <cmath>

#include <glm/glm.hpp>

#include "engine/render/camera.h"

namespace ostrel {

struct ExtensionsCameraOrthographic {
  static void SetWidth(engine::Camera& camera, float width) {
    camera.orthographicSize = width / camera.Aspect() * 0.5f;
  }
  static void SetHeight(engine::Camera& camera, float height) { camera.orthographicSize = height * 0.5f; }
  static float GetHeight(const engine::Camera& camera) { return 2 * camera.orthographicSize; }
  static float GetWidth(const engine::Camera& camera) { return 2 * camera.orthographicSize * camera.Aspect(); }
};

struct ExtensionsCameraPerspective {
  static float FOVFitWidthAtDistance(const engine::Camera& camera, float width, float distance) {
    return glm::degrees(2 * std::atan(width / camera.Aspect() / (2 * std::fabs(distance))));
  }
  static float FOVFitHeightAtDistance(float height, float distance) {
    return glm::degrees(2 * std::atan(height / (2 * std::fabs(distance))));
  }
  /// The smallest vertical field of view that shows the whole rectangle (width, height) at `distance`.
  static float FOVFitRectAtDistance(const engine::Camera& camera, glm::vec2 rectSize, float distance) {
    float fov = rectSize.x >= rectSize.y ? FOVFitWidthAtDistance(camera, rectSize.x, distance)
                                         : FOVFitHeightAtDistance(rectSize.y, distance);
    const float visible = 2 * std::fabs(distance) * std::tan(glm::radians(fov) * 0.5f);
    if (rectSize.y > visible) fov = FOVFitHeightAtDistance(rectSize.y, distance);
    return fov;
  }
};

}  // namespace ostrel
