/*
 * Fits a rectangle to the screen's safe area by turning the area's edges into anchor fractions.
 * Refresh compares area, screen size and orientation with the last seen values and calls
 * ApplySafeArea only on a change, so repeated calls cost little.
 */
#include "framework/presentation/ui/ui_safe_area.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace ostrel {

VANTER_TYPE(ostrel::UISafeArea, "Ostrel.UISafeArea", engine::Behaviour);

void UISafeArea::Describe(engine::Fields<UISafeArea>& fields) {
  fields.Add("_conformX", &UISafeArea::_conformX)
      .Add("_conformY", &UISafeArea::_conformY)
      .Add("_refreshOnUpdate", &UISafeArea::_refreshOnUpdate);
}

void UISafeArea::Refresh() {
  engine::UiSystem* ui = engine::UiSystem::Find();
  // Nothing is remembered here, so a later call tries again.
  if (!ui) return;
  const engine::UiRect area = ui->SafeAreaRect();
  const glm::ivec2 screen = ui->ScreenSize();
  const Orientation orientation = screen.x >= screen.y ? Orientation::Landscape : Orientation::Portrait;
  if (area.min == _lastSafeArea.min && area.max == _lastSafeArea.max && screen == _lastScreenSize &&
      orientation == _lastOrientation)
    return;
  _lastScreenSize = screen;
  _lastOrientation = orientation;
  ApplySafeArea(area);
}

void UISafeArea::ApplySafeArea(const engine::UiRect& area) {
  _lastSafeArea = area;
  engine::UiSystem* ui = engine::UiSystem::Find();
  const glm::vec2 screen = ui ? glm::vec2(ui->ScreenSize()) : glm::vec2(0);
  float x = area.min.x, y = area.min.y, w = area.Width(), h = area.Height();
  // An axis that does not conform spans the whole screen, with anchors 0 and 1.
  if (!_conformX) {
    x = 0;
    w = screen.x;
  }
  if (!_conformY) {
    y = 0;
    h = screen.y;
  }
  // Guards the divisions below and covers a missing UI system, whose screen size reads as 0 here.
  if (!(screen.x > 0) || !(screen.y > 0)) return;
  // On a 2000 by 1000 screen, an area from x 100 to 1900 gives x anchors 0.05 and 0.95.
  const glm::vec2 anchorMin(x / screen.x, y / screen.y);
  const glm::vec2 anchorMax((x + w) / screen.x, (y + h) / screen.y);
  // Negative or not-a-number anchors change nothing (`!(v >= 0)` is true for both).
  if (!(anchorMin.x >= 0) || !(anchorMin.y >= 0) || !(anchorMax.x >= 0) || !(anchorMax.y >= 0)) return;
  engine::RectTransform* rect = GetTransform().AsRect();
  if (!rect) return;
  rect->SetAnchors(anchorMin, anchorMax);
}

}  // namespace ostrel
