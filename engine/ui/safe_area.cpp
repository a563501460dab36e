/*
 * Turns the safe area from pixels into anchor fractions and zeroes the offsets, so the rectangle
 * follows that area.
 */
#include "engine/ui/safe_area.h"

#include "engine/scene/runtime.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

VANTER_TYPE(engine::SafeArea, "Engine.SafeArea", engine::Component);

void SafeArea::Apply() {
  auto* rect = GetTransform().AsRect();
  UiSystem* system = Runtime::Exists() ? Engine().FindModule<UiSystem>() : nullptr;
  if (!rect || !system) return;
  // The floor of 1 keeps the divisions below defined when a screen dimension is zero.
  glm::vec2 screen = glm::max(glm::vec2(system->ScreenSize()), glm::vec2(1));
  UiRect safe = system->SafeAreaRect();
  glm::vec2 min = glm::clamp(safe.min / screen, glm::vec2(0), glm::vec2(1));
  // Using min as the lower bound keeps the anchors in order.
  glm::vec2 max = glm::clamp(safe.max / screen, min, glm::vec2(1));
  if (rect->AnchorMin() != min || rect->AnchorMax() != max) rect->SetAnchors(min, max);
  if (rect->OffsetMin() != glm::vec2(0)) rect->SetOffsetMin(glm::vec2(0));
  if (rect->OffsetMax() != glm::vec2(0)) rect->SetOffsetMax(glm::vec2(0));
}

}  // namespace engine
