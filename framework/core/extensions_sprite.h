#pragma once
// Sizes and texture coordinates of an interface sprite. Widths and heights are the sprite's design units; the
// texture coordinates are those of its place in its atlas page (0..1, origin bottom left). Sprites are drawn
// centred, so there is no pivot to correct for.

#include <glm/glm.hpp>

#include <algorithm>
#include <utility>

#include "engine/ui/sprite.h"

namespace ostrel::ExtensionsSprite {

inline float GetWidth(const engine::Sprite& sprite) {
  return sprite.size.x;
}
inline float GetHeight(const engine::Sprite& sprite) {
  return sprite.size.y;
}
/// The scale that draws the sprite at the desired size: (sx, sy, 1), or (m, m, 1) with m the larger of the two
/// when the aspect is kept (the sprite then covers the size).
inline glm::vec3 GetScale(const engine::Sprite& sprite, float desiredWidth, float desiredHeight, bool preserveAspect) {
  float sx = desiredWidth / GetWidth(sprite), sy = desiredHeight / GetHeight(sprite);
  if (preserveAspect) sx = sy = std::max(sx, sy);
  return {sx, sy, 1};
}
inline glm::vec3 GetScale(const engine::Sprite& sprite, const glm::vec2& desiredSize, bool preserveAspect) {
  return GetScale(sprite, desiredSize.x, desiredSize.y, preserveAspect);
}
/// The height that keeps the sprite's aspect at `width`, and the width at `height`.
inline float GetFixedHeight(const engine::Sprite& sprite, float width) {
  return width / GetWidth(sprite) * GetHeight(sprite);
}
inline float GetFixedWidth(const engine::Sprite& sprite, float height) {
  return height / GetHeight(sprite) * GetWidth(sprite);
}
/// The edges of the sprite's texture rectangle; flipping swaps left with right, top with bottom. All 0 for a
/// sprite without texture.
inline void GetUVs(const engine::Sprite& sprite, float& left, float& top, float& right, float& bottom, bool flipX,
                   bool flipY) {
  if (!sprite.texture) {
    left = top = right = bottom = 0;
    return;
  }
  left = sprite.uvMin.x;
  right = sprite.uvMax.x;
  bottom = sprite.uvMin.y;
  top = sprite.uvMax.y;
  if (flipX) std::swap(left, right);
  if (flipY) std::swap(top, bottom);
}
/// The four corners: bottom-left, top-left, bottom-right, top-right.
inline void GetUVs(const engine::Sprite& sprite, glm::vec2& uv0, glm::vec2& uv1, glm::vec2& uv2, glm::vec2& uv3) {
  float left, top, right, bottom;
  GetUVs(sprite, left, top, right, bottom, false, false);
  uv0 = {left, bottom};
  uv1 = {left, top};
  uv2 = {right, bottom};
  uv3 = {right, top};
}
/// The bottom-left corner and the size; both untouched for a null sprite.
inline void GetUVs(const engine::Sprite* sprite, glm::vec2& uv0, glm::vec2& uvSize) {
  if (!sprite) return;
  float left, top, right, bottom;
  GetUVs(*sprite, left, top, right, bottom, false, false);
  uv0 = {left, bottom};
  uvSize = {right - left, top - bottom};
}

}  // namespace ostrel::ExtensionsSprite
