#pragma once
// Conversions between world points, screen points (pixels from the bottom left) and points in the main interface
// canvas's space. The canvas and the camera are found once the first scene is in and looked up again whenever
// the stored one has died, so a conversion after a scene change still has a canvas and a camera to work with.
// A none argument means the stored canvas or camera; with none of either a conversion answers the zero point.

#include <glm/glm.hpp>

#include "engine/object/object.h"
#include "engine/render/bounds.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace ostrel {

class UtilsGUI {
 public:
  /// The main interface canvas's rectangle, or none.
  static engine::RectTransform* Canvas();
  static engine::Camera* Camera();
  static void SetCanvas(engine::RectTransform* canvas);
  static void SetCamera(engine::Camera* camera);

  /// Start-up lookup: the last overlay canvas listed (else the first canvas at all) and the main camera (else
  /// any camera). Only what is none is looked up.
  static void Init();

  static glm::vec2 WorldToScreenPoint(const glm::vec3& worldPoint, engine::Camera* camera = nullptr);
  static glm::vec2 WorldToAnchoredPoint(const glm::vec3& worldPoint, engine::RectTransform* canvas,
                                        engine::Camera* cam = nullptr);
  static glm::vec3 RectTransformToAnchoredPoint(engine::RectTransform& rectTransform, engine::RectTransform* canvas);
  static glm::vec3 ScreenToAnchoredPoint(const glm::vec2& scrPoint, engine::RectTransform* canvas);
  static engine::Ray RectTransformToRay(engine::RectTransform& rectTransform, engine::Camera* camera = nullptr);
};

}  // namespace ostrel
