#pragma once
// What a camera shows. Orthographic: size is the half-height in world units, aspect = width / height of its
// pixel rectangle; edges are world coordinates of the camera's own position. Perspective: the field of view is
// vertical, in degrees; sizes are the world width and height seen at a distance (its magnitude) along the view.
// A zero distance gives infinities, unchecked.

#include <glm/glm.hpp>

#include <cmath>

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace ostrel {

namespace ExtensionsCameraOrthographic {
inline float GetOrthoSizeFromWidth(const engine::Camera& c, float width) {
  return width / c.Aspect() * 0.5f;
}
inline float GetOrthoSizeFromHeight(const engine::Camera&, float height) {
  return height * 0.5f;
}
inline void SetWidth(engine::Camera& c, float width) {
  c.orthographicSize = GetOrthoSizeFromWidth(c, width);
}
inline void SetHeight(engine::Camera& c, float height) {
  c.orthographicSize = GetOrthoSizeFromHeight(c, height);
}
inline float GetHeight(const engine::Camera& c) {
  return 2 * c.orthographicSize;
}
inline float GetWidth(const engine::Camera& c) {
  return 2 * c.orthographicSize * c.Aspect();
}
inline float Top(const engine::Camera& c) {
  return c.Owner().GetTransform().Position().y + GetHeight(c) * 0.5f;
}
inline float Bottom(const engine::Camera& c) {
  return c.Owner().GetTransform().Position().y - GetHeight(c) * 0.5f;
}
inline float Right(const engine::Camera& c) {
  return c.Owner().GetTransform().Position().x + GetWidth(c) * 0.5f;
}
inline float Left(const engine::Camera& c) {
  return c.Owner().GetTransform().Position().x - GetWidth(c) * 0.5f;
}
}  // namespace ExtensionsCameraOrthographic

namespace ExtensionsCameraPerspective {
/// (width, height) seen at the distance.
inline glm::vec2 SizeAtDistance(const engine::Camera& c, float distance) {
  float h = 2 * std::abs(distance) * std::tan(glm::radians(c.fieldOfView) * 0.5f);
  return {h * c.Aspect(), h};
}
inline float SizeWidthAtDistance(const engine::Camera& c, float distance) {
  return SizeAtDistance(c, distance).x;
}
inline float SizeHeightAtDistance(const engine::Camera& c, float distance) {
  return SizeAtDistance(c, distance).y;
}
/// The vertical field of view whose view is `width` wide at the distance.
inline float FOVFitWidthAtDistance(const engine::Camera& c, float width, float distance) {
  return glm::degrees(2 * std::atan(width / c.Aspect() / (2 * std::abs(distance))));
}
/// The vertical field of view whose view is `height` high at the distance.
inline float FOVFitHeightAtDistance(const engine::Camera&, float height, float distance) {
  return glm::degrees(2 * std::atan(height / (2 * std::abs(distance))));
}
/// The smallest vertical field of view that shows the whole rectangle (width, height) at the distance.
inline float FOVFitRectAtDistance(const engine::Camera& c, const glm::vec2& rectSize, float distance) {
  float d = std::abs(distance);
  float fov = rectSize.x >= rectSize.y ? FOVFitWidthAtDistance(c, rectSize.x, distance)
                                       : FOVFitHeightAtDistance(c, rectSize.y, distance);
  if (rectSize.y > 2 * d * std::tan(glm::radians(fov) * 0.5f)) fov = FOVFitHeightAtDistance(c, rectSize.y, distance);
  return fov;
}
}  // namespace ExtensionsCameraPerspective

}  // namespace ostrel
