/*
 * Each test gets its own UiSystem, and the helpers add objects to the active scene or feed pointer
 * events straight into that system.
 */
#pragma once
// An engine with the interface module on a 1280x720 screen, and helpers that build interface objects.

#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/engine_fixture.h"

namespace engine::test {

class UiTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The base SetUp must come first, since it provides the runtime, which takes ownership of the
    // module; ui only points to it.
    ui = &runtime->AddModule(std::make_unique<UiSystem>());
    ui->SetScreenSize({1280, 720});
  }

  // No scaler is attached, so one canvas unit is one pixel.
  SceneObject& MakeCanvas(const std::string& name = "Canvas") {
    SceneObject& o = Active().CreateObject(name, &TypeRegistry::Of<RectTransform>());
    o.AddComponent<Canvas>();
    return o;
  }
  /// A child rectangle with fixed anchors at `anchor`, pivot at its centre.
  SceneObject& MakeRect(SceneObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                        glm::vec2 anchor = glm::vec2(0.5f)) {
    SceneObject& o = Active().CreateObject(name, &TypeRegistry::Of<RectTransform>());
    o.SetParent(&parent, false);
    RectTransform& r = Rect(o);
    r.SetAnchors(anchor, anchor);
    r.SetSizeDelta(size);
    r.SetAnchoredPosition(position);
    return o;
  }
  // The cast is unchecked: the object must have been created with a RectTransform, as both
  // builders do.
  static RectTransform& Rect(SceneObject& o) { return static_cast<RectTransform&>(o.GetTransform()); }

  void Tap(glm::vec2 at, int pointer = 0) {
    ui->Pointer(pointer, PointerPhase::Down, at);
    ui->Pointer(pointer, PointerPhase::Up, at);
  }
  // The last move lands exactly on the target. No Up is sent, so the pointer stays down until the
  // caller releases it.
  void Drag(glm::vec2 from, glm::vec2 to, int steps = 5, int pointer = 0) {
    ui->Pointer(pointer, PointerPhase::Down, from);
    for (int i = 1; i <= steps; ++i)
      ui->Pointer(pointer, PointerPhase::Move, from + (to - from) * (static_cast<float>(i) / steps));
  }

  UiSystem* ui = nullptr;
};

}  // namespace engine::test
