/*
 * Turns a cell's place in a list into a scroll position kept between 0 and 1.
 */
#include "game/collections/shops/shop_scroll.h"

#include <algorithm>

namespace game {

float ScrollPositionFor(float cellY, float cellHeight, float contentHeight, float viewHeight) {
  float range = contentHeight - viewHeight;
  if (range <= 0) return 1;
  // For cellY -600 and heights 200, 2000 and 1000, a is 50 / 1000 = 0.05 and the result 0.95.
  float a = (-0.25f * cellHeight - cellY - 0.5f * viewHeight) / range;
  return 1 - std::clamp(a, 0.0f, 1.0f);
}

}  // namespace game
