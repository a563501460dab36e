/*
 * Keeps a screen-space root canvas matched to the screen and listed with the UiSystem while it is
 * enabled. Waking and enabling both run Fit(), which lets a CanvasScaler set the scale factor
 * first, because FitToScreen() divides by it.
 */
#include "engine/ui/canvas.h"

#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

VANTER_TYPE(engine::Canvas, "Engine.Canvas", engine::Component);

void Canvas::Describe(Fields<Canvas>& fields) {
  fields.Add("renderMode", &Canvas::renderMode).Add("sortOrder", &Canvas::sortOrder);
}

RectTransform& Canvas::Rect() const {
  auto* rect = GetTransform().AsRect();
  if (!rect) throw NoneReferenceError("a canvas needs a RectTransform: " + Owner().Path());
  return *rect;
}

bool Canvas::IsRoot() const {
  // Disabled canvases are skipped, so a canvas below only disabled ones still counts as a root.
  for (SceneObject* o = Owner().Parent(); o; o = o->Parent())
    if (Canvas* c = o->GetComponent<Canvas>(); c && c->IsEnabled()) return false;
  return true;
}

Canvas* Canvas::RootCanvas() {
  Canvas* root = this;
  for (SceneObject* o = Owner().Parent(); o; o = o->Parent())
    if (Canvas* c = o->GetComponent<Canvas>(); c && c->IsEnabled()) root = c;
  return root;
}

void Canvas::SetScaleFactor(float value) {
  // Zero, negative and NaN values fall back to 1, which keeps the division in FitToScreen() valid.
  scaleFactor = value > 0 ? value : 1;
}

void Canvas::FitToScreen(glm::vec2 screenSize) {
  if (!IsScreenSpace() || !IsRoot()) return;
  RectTransform& rect = Rect();
  // A 1920x1080 screen at factor 1.5 gives a 1280x720 rectangle, scaled back up by 1.5 below. With
  // a pivot of (0.5, 0.5) the pivot lands on pixel (960, 540).
  glm::vec2 size = screenSize / scaleFactor;
  glm::vec2 pivotPixels = screenSize * rect.Pivot();
  glm::vec3 world(pivotPixels, 0);
  // Under a plain parent (a scene folder) the canvas still covers the screen.
  if (SceneObject* parent = Owner().Parent()) world = parent->GetTransform().InverseTransformPoint(world);
  rect.SetAnchors(glm::vec2(0), glm::vec2(0));
  if (rect.SizeDelta() != size) rect.SetSizeDelta(size);
  if (rect.AnchoredPosition() != glm::vec2(world)) rect.SetAnchoredPosition(glm::vec2(world));
  if (rect.LocalScale() != glm::vec3(scaleFactor)) rect.SetLocalScale(glm::vec3(scaleFactor));
  if (rect.LocalRotation() != glm::quat(1, 0, 0, 0)) rect.SetLocalRotation(glm::quat(1, 0, 0, 0));
}

void Canvas::OnAwake() {
  Fit();
}

void Canvas::OnEnable() {
  // Registration is skipped when there is no UiSystem, but the canvas is still fitted, using the
  // default screen size.
  if (UiSystem* system = UiSystem::Find()) system->Register(*this);
  Fit();
}

void Canvas::OnDisable() {
  if (UiSystem* system = UiSystem::Find()) system->Unregister(*this);
}

void Canvas::OnDestroy() {
  OnDisable();
}

void Canvas::Fit() {
  // Sizes must be right inside the creation hooks of the objects below, so fit before they run.
  UiSystem* system = UiSystem::Find();
  glm::vec2 screen = system ? glm::vec2(system->ScreenSize()) : glm::vec2(UiSystem::kDefaultScreenSize);
  if (auto* scaler = GetComponent<CanvasScaler>()) scaler->Apply(*this, screen);
  FitToScreen(screen);
}

}  // namespace engine
