/*
 * Checks sprite scaling and texture coordinates on bare sprites, without a runtime.
 */
#include "framework/core/extensions_sprite.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

namespace ES = ExtensionsSprite;

TEST(ExtensionsSpriteTest, ScalesAndAspectFits) {
  engine::Sprite sprite;
  sprite.size = {200, 100};
  EXPECT_EQ(ES::GetScale(sprite, 100, 100, false), glm::vec3(0.5f, 1, 1));
  // Keeping the aspect takes the larger of the factors 0.5 and 1 for both axes.
  EXPECT_EQ(ES::GetScale(sprite, {100, 100}, true), glm::vec3(1, 1, 1));  // covers the size
  // With a 2:1 sprite, width 50 gives height 25, and height 50 gives width 100.
  EXPECT_FLOAT_EQ(ES::GetFixedHeight(sprite, 50), 25);
  EXPECT_FLOAT_EQ(ES::GetFixedWidth(sprite, 50), 100);
}

TEST(ExtensionsSpriteTest, TextureCoordinatesOfTheAtlasPlaceWithFlips) {
  engine::Sprite sprite;
  sprite.texture = std::make_shared<engine::UiTexture>(4, 4, 4);
  sprite.uvMin = {0.25f, 0.5f};
  sprite.uvMax = {0.5f, 1};
  float l, t, r, b;
  // Flipping horizontally swaps left and right only, so left reads 0.5 and right 0.25.
  ES::GetUVs(sprite, l, t, r, b, true, false);
  EXPECT_EQ(glm::vec4(l, t, r, b), glm::vec4(0.5f, 1, 0.25f, 0.5f));
  glm::vec2 uv0, uv1, uv2, uv3;
  ES::GetUVs(sprite, uv0, uv1, uv2, uv3);
  EXPECT_EQ(uv1, glm::vec2(0.25f, 1));
  EXPECT_EQ(uv2, glm::vec2(0.5f, 0.5f));
  glm::vec2 origin{9}, size{9};
  ES::GetUVs(&sprite, origin, size);
  EXPECT_EQ(size, glm::vec2(0.25f, 0.5f));
  ES::GetUVs(nullptr, origin, size);  // untouched
  EXPECT_EQ(origin, glm::vec2(0.25f, 0.5f));
  // Without a texture the coordinates are zeroed, whereas a null sprite leaves the outputs alone.
  sprite.texture.reset();
  ES::GetUVs(sprite, l, t, r, b, false, false);
  EXPECT_EQ(glm::vec4(l, t, r, b), glm::vec4(0));
}

}  // namespace
}  // namespace ostrel
