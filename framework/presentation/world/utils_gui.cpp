/*
 * Converts positions between world, screen and canvas space with a shared canvas and camera.
 * Conversions replace a null argument with the stored object through CanvasOr or CameraOr, which
 * lead to Canvas() and Camera() and from there to Init() when the reference is empty. No set-up
 * call is therefore needed before the first conversion, and SetCanvas or SetCamera can replace the
 * choice at any time.
 */
#include "framework/presentation/world/utils_gui.h"

#include "engine/core/static_state.h"
#include "engine/render/camera.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/extensions_rect_transform.h"

namespace ostrel {

namespace {
struct Stored {
  // Kept as a plain Transform and turned back into a rectangle by AsRect() on each read.
  engine::Ref<engine::Transform> canvas;
  engine::Ref<engine::Camera> camera;
};
Stored& S() {
  return engine::ResettableState<Stored>();
}
engine::RectTransform* CanvasOr(engine::RectTransform* canvas) {
  return canvas ? canvas : UtilsGUI::Canvas();
}
engine::Camera* CameraOr(engine::Camera* camera) {
  return camera ? camera : UtilsGUI::Camera();
}
}  // namespace

engine::RectTransform* UtilsGUI::Canvas() {
  // A destroyed canvas reads as empty here and starts a new search. As long as none exists, every
  // call searches the scene again, which matters for code that runs each frame.
  if (!S().canvas) Init();
  return S().canvas ? S().canvas->AsRect() : nullptr;
}

engine::Camera* UtilsGUI::Camera() {
  if (!S().camera) Init();
  return S().camera.Get();
}

// Passing null clears the choice, so the next Canvas() call searches anew. SetCamera works the
// same way.
void UtilsGUI::SetCanvas(engine::RectTransform* canvas) {
  S().canvas = engine::Ref<engine::Transform>(canvas);
}

void UtilsGUI::SetCamera(engine::Camera* camera) {
  S().camera = engine::Ref<engine::Camera>(camera);
}

void UtilsGUI::Init() {
  Stored& s = S();
  // Canvas and camera are checked separately, so a search for one does not replace a living choice
  // of the other.
  if (!s.canvas) {
    std::vector<engine::Canvas*> canvases = engine::Engine().FindObjectsOfType<engine::Canvas>();
    engine::Canvas* chosen = nullptr;
    // There is no break, so a later overlay canvas replaces an earlier one.
    for (engine::Canvas* canvas : canvases)
      if (canvas->RenderMode() == engine::CanvasRenderMode::Overlay) chosen = canvas;
    if (!chosen && !canvases.empty()) chosen = canvases.front();
    // A canvas on a plain transform gives none.
    s.canvas = engine::Ref<engine::Transform>(chosen ? chosen->GetTransform().AsRect() : nullptr);
  }
  if (!s.camera) {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) {
      std::vector<engine::Camera*> cameras = engine::Engine().FindObjectsOfType<engine::Camera>();
      if (!cameras.empty()) camera = cameras.front();
    }
    s.camera = engine::Ref<engine::Camera>(camera);
  }
}

glm::vec2 UtilsGUI::WorldToScreenPoint(const glm::vec3& worldPoint, engine::Camera* camera) {
  engine::Camera* cam = CameraOr(camera);
  if (!cam) return glm::vec2(0);
  return glm::vec2(cam->WorldToScreenPoint(worldPoint));
}

glm::vec2 UtilsGUI::WorldToAnchoredPoint(const glm::vec3& worldPoint, engine::RectTransform* canvas,
                                         engine::Camera* cam) {
  engine::Camera* camera = CameraOr(cam);
  engine::RectTransform* rect = CanvasOr(canvas);
  if (!camera || !rect) return glm::vec2(0);
  // The screen point goes in as if it were a world position, which suits an overlay canvas, where
  // world units are pixels. With the canvas origin at pixel (960, 540) and a scale of 1, pixel
  // (1060, 540) becomes (100, 0); at a scale of 2 it becomes (50, 0).
  return glm::vec2(rect->InverseTransformPoint(camera->WorldToScreenPoint(worldPoint)));
}

glm::vec3 UtilsGUI::RectTransformToAnchoredPoint(engine::RectTransform& rectTransform, engine::RectTransform* canvas) {
  engine::RectTransform* rect = CanvasOr(canvas);
  if (!rect) return glm::vec3(0);
  glm::vec3 screen(ExtensionsRectTransform::ToScreen(rectTransform), 0);
  return rect->InverseTransformPoint(screen);
}

glm::vec3 UtilsGUI::ScreenToAnchoredPoint(const glm::vec2& scrPoint, engine::RectTransform* canvas) {
  engine::RectTransform* rect = CanvasOr(canvas);
  if (!rect) return glm::vec3(0);
  return rect->InverseTransformPoint(glm::vec3(scrPoint, 0));
}

engine::Ray UtilsGUI::RectTransformToRay(engine::RectTransform& rectTransform, engine::Camera* camera) {
  engine::Camera* cam = CameraOr(camera);
  // Without a camera the caller gets a default Ray, which it can't tell from a real result by a
  // flag.
  if (!cam) return {};
  return cam->ScreenPointToRay(ExtensionsRectTransform::ToScreen(rectTransform));
}

}  // namespace ostrel
