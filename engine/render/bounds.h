#pragma once
// Axis-aligned bounds and rays in world or model space. Bounds start empty (min above max) and grow with
// Encapsulate; an empty box transforms to an empty box.

#include <glm/glm.hpp>

#include <limits>

namespace engine {

struct Bounds {
  glm::vec3 min{std::numeric_limits<float>::max()};
  glm::vec3 max{-std::numeric_limits<float>::max()};

  static Bounds FromCenterSize(const glm::vec3& center, const glm::vec3& size) {
    return {center - size * 0.5f, center + size * 0.5f};
  }
  bool IsEmpty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
  glm::vec3 Center() const { return (min + max) * 0.5f; }
  glm::vec3 Size() const { return IsEmpty() ? glm::vec3(0) : max - min; }
  glm::vec3 Extents() const { return Size() * 0.5f; }
  void Encapsulate(const glm::vec3& point) {
    min = glm::min(min, point);
    max = glm::max(max, point);
  }
  void Encapsulate(const Bounds& other) {
    if (other.IsEmpty()) return;
    Encapsulate(other.min);
    Encapsulate(other.max);
  }
  bool Contains(const glm::vec3& p) const {
    return glm::all(glm::greaterThanEqual(p, min)) && glm::all(glm::lessThanEqual(p, max));
  }
  /// The box around this box after an affine transform (tight for rotations of a box, loose for its content).
  Bounds Transformed(const glm::mat4& m) const {
    if (IsEmpty()) return {};
    glm::vec3 center = glm::vec3(m * glm::vec4(Center(), 1));
    glm::vec3 e = Extents();
    glm::vec3 extent =
        glm::abs(glm::vec3(m[0])) * e.x + glm::abs(glm::vec3(m[1])) * e.y + glm::abs(glm::vec3(m[2])) * e.z;
    return {center - extent, center + extent};
  }
};

/// A half-line; direction has unit length.
struct Ray {
  glm::vec3 origin{0};
  glm::vec3 direction{0, 0, 1};
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
