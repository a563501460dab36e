/*
 * Keeps one shared transform as the parent for interface objects in the world, and creates a
 * canvas for it when needed. Push is the entry point: it runs the lookup once, builds a canvas if
 * there is still no root, then reparents the object. An enabled WorldCanvasRootSetter replaces the
 * root, whatever it was.
 */
#include "framework/presentation/world/world_canvas.h"

#include "engine/core/static_state.h"
#include "engine/platform/screen.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"

namespace ostrel {

VANTER_TYPE(ostrel::WorldCanvasRootSetter, "Ostrel.WorldCanvasRootSetter", engine::Behaviour);

namespace {
struct Stored {
  engine::Ref<engine::Transform> root;
  // Set by Init() even when it finds nothing, so Push does not search the scene each time.
  bool looked = false;
};
Stored& S() {
  return engine::ResettableState<Stored>();
}
}  // namespace

engine::Transform* WorldCanvasManager::Root() {
  return S().root.Get();
}

void WorldCanvasManager::SetRoot(engine::Transform* root) {
  S().root = engine::Ref<engine::Transform>(root);
}

void WorldCanvasManager::Init() {
  Stored& s = S();
  s.looked = true;
  // A root set earlier, for example by a WorldCanvasRootSetter, takes precedence over the search.
  if (s.root) return;
  for (engine::Canvas* canvas : engine::Engine().FindObjectsOfType<engine::Canvas>()) {
    if (canvas->RenderMode() != engine::CanvasRenderMode::World) continue;
    s.root = engine::Ref<engine::Transform>(&canvas->GetTransform());
    return;
  }
}

void WorldCanvasRootSetter::OnEnable() {
  WorldCanvasManager::SetRoot(&GetTransform());
}

void WorldCanvasUtility::Push(engine::Transform& transform) {
  // The start-up lookup runs with the first push when nothing ran it before.
  if (!S().looked) WorldCanvasManager::Init();
  // Also reached when an earlier root has died. Push does not search a second time then but builds
  // a new canvas.
  if (!WorldCanvasManager::Root()) {
    engine::SceneObject& object =
        engine::Engine().ActiveScene().CreateObject("CanvasWorld", &engine::TypeRegistry::Of<engine::RectTransform>());
    engine::Canvas& canvas = object.AddComponent<engine::Canvas>();
    object.AddComponent<engine::CanvasScaler>();
    canvas.SetRenderMode(engine::CanvasRenderMode::World);
    // At 0.01, a 1280 x 720 canvas measures 12.8 x 7.2 world units.
    object.GetTransform().SetLocalScale(glm::vec3(0.01f));
    // The object was created with a RectTransform, so AsRect() has a rectangle to return.
    engine::RectTransform* rect = object.GetTransform().AsRect();
    // Read once at creation; a later turn of the screen does not resize the canvas.
    switch (engine::Screen::Orientation()) {
      case engine::ScreenOrientation::Landscape:
        rect->SetSizeDelta({1280, 720});
        break;
      case engine::ScreenOrientation::Portrait:
        rect->SetSizeDelta({720, 1280});
        break;
    }
    WorldCanvasManager::SetRoot(&object.GetTransform());
  }
  engine::Transform* root = WorldCanvasManager::Root();
  transform.Owner().SetParent(&root->Owner(), false);
  transform.Owner().SetAsLastSibling();
}

}  // namespace ostrel
