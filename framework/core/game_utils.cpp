/*
 * Projects world bounds onto the screen to fit an interface rectangle, and turns directions into
 * angles with atan2.
 */
#include "framework/core/game_utils.h"

#include <array>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/extensions_rect_transform.h"

namespace ostrel {

namespace {
// Negative angles move up a full turn: atan2(-1, 0) is about -90 degrees and becomes 270.
float Degrees360(float radians) {
  float a = radians * 57.29578f;
  return a < 0 ? a + 360 : a;
}
}  // namespace

void GameUtils::RectransformFitBounds(engine::RectTransform& rectTransform, const engine::Bounds& bounds,
                                      engine::Camera* camera) {
  if (!camera) camera = engine::Camera::Main();
  if (!camera) return;
  glm::vec3 mn = bounds.min, mx = bounds.max;
  // The corners go round the rectangle from (min x, min y) through (min x, max y) and (max x, max
  // y) to (max x, min y). SetWorldCornors receives the screen points in this order.
  const std::array<glm::vec3, 4> world = {glm::vec3(mn.x, mn.y, mn.z), glm::vec3(mn.x, mx.y, 0),
                                          glm::vec3(mx.x, mx.y, mx.z), glm::vec3(mx.x, mn.y, 0)};
  std::array<glm::vec2, 4> screen;
  for (size_t i = 0; i < 4; ++i) screen[i] = glm::vec2(camera->WorldToScreenPoint(world[i]));
  ExtensionsRectTransform::SetWorldCornors(rectTransform, screen);
}

float GameUtils::DirectionToEulersYByXZ(const glm::vec3& direction) {
  return Degrees360(std::atan2(direction.x, direction.z));
}

float GameUtils::DirectionToEulersYByZX(const glm::vec3& direction) {
  return Degrees360(std::atan2(direction.z, direction.x));
}

}  // namespace ostrel
