#pragma once
// An axis-aligned rectangle in interface units, stored as its two corners.

#include <glm/glm.hpp>

namespace engine {

struct UiRect {
  glm::vec2 min{0};
  glm::vec2 max{0};

  static UiRect FromPositionSize(glm::vec2 position, glm::vec2 size) { return {position, position + size}; }
  glm::vec2 Size() const { return max - min; }
  float Width() const { return max.x - min.x; }
  float Height() const { return max.y - min.y; }
  glm::vec2 Center() const { return (min + max) * 0.5f; }
  /// Edges included, so a point on the border of two touching rectangles hits both.
  bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  UiRect Intersect(const UiRect& o) const {
    UiRect r{glm::max(min, o.min), glm::min(max, o.max)};
    r.max = glm::max(r.max, r.min);
    return r;
  }
  bool operator==(const UiRect&) const = default;
};

}  // namespace engine
