#pragma once
// Small operations on an interface rectangle: size along one axis keeping the anchors, the anchored position by
// component, filling the parent, the ratio of interface units to world units, and placing it over four screen
// points. Sizes and positions are in the parent's interface units.

#include <glm/glm.hpp>

#include <span>

#include "engine/ui/rect_transform.h"

namespace ostrel::ExtensionsRectTransform {

inline void SetWidth(engine::RectTransform& r, float width) {
  r.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
}
inline void SetHeight(engine::RectTransform& r, float height) {
  r.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
}
inline void SetAnchoredPositionX(engine::RectTransform& r, float x) {
  r.SetAnchoredPosition({x, r.AnchoredPosition().y});
}
inline void SetAnchoredPositionY(engine::RectTransform& r, float y) {
  r.SetAnchoredPosition({r.AnchoredPosition().x, y});
}
inline void TranslateXY(engine::RectTransform& r, float x, float y) {
  r.SetAnchoredPosition(r.AnchoredPosition() + glm::vec2(x, y));
}
inline void TranslateX(engine::RectTransform& r, float x) {
  TranslateXY(r, x, 0);
}
inline void TranslateY(engine::RectTransform& r, float y) {
  TranslateXY(r, 0, y);
}
/// Anchors at the parent's corners, no offsets, anchored position zero: the rectangle fills its parent.
inline void StretchByParent(engine::RectTransform& r) {
  r.SetAnchoredPosition3D(glm::vec3(0));
  r.SetAnchors({0, 0}, {1, 1});
  r.SetOffsetMin({0, 0});
  r.SetOffsetMax({0, 0});
}
/// Interface units per world unit along x (infinite for a rectangle of no world width).
inline float GetPixelPerUnit(const engine::RectTransform& r) {
  auto corners = r.WorldCorners();
  return r.Size().x / (corners[2].x - corners[0].x);
}
inline float GetUnitPerPixel(const engine::RectTransform& r) {
  auto corners = r.WorldCorners();
  return (corners[2].x - corners[0].x) / r.Size().x;
}
/// The pivot's world position (x, y): on an overlay canvas, its screen point.
inline glm::vec2 ToScreen(const engine::RectTransform& r) {
  return glm::vec2(r.Position());
}
/// Centres the rectangle between four screen points (bottom-left, top-left, top-right, bottom-right) taken into
/// the parent rectangle's space, and sizes it to their width (first to fourth) and height (first to second),
/// keeping the anchors. Nothing unless there are exactly four points and the parent is a rectangle under a canvas.
void SetWorldCornors(engine::RectTransform& r, std::span<const glm::vec2> corners);

}  // namespace ostrel::ExtensionsRectTransform
