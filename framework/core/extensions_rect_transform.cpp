/*
 * Fits an interface rectangle to four screen points by way of its parent's local space.
 */
#include "framework/core/extensions_rect_transform.h"

#include <array>
#include <cmath>

namespace ostrel::ExtensionsRectTransform {

void SetWorldCornors(engine::RectTransform& r, std::span<const glm::vec2> corners) {
  if (corners.size() != 4) return;
  engine::RectTransform* parent = r.ParentRectTransform();
  if (!parent) return;
  std::array<glm::vec2, 4> local;
  // All four points are converted before anything is written, so a failed conversion leaves the
  // rectangle as it was.
  for (size_t i = 0; i < 4; ++i)
    if (!parent->ScreenPointToLocal(corners[i], local[i])) return;
  r.SetAnchoredPosition((local[0] + local[2]) * 0.5f);
  SetWidth(r, std::abs(local[3].x - local[0].x));
  SetHeight(r, std::abs(local[1].y - local[0].y));
}

}  // namespace ostrel::ExtensionsRectTransform
