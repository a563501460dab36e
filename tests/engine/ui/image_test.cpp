/*
 * Checks what images and raw images put into their meshes, how sprites are cached, and which
 * opaque rectangles the interface reports as hiding the world. The mesh tests put a graphic under
 * a new canvas, change its properties and populate a mesh directly, so no frame has to run in
 * between. The occlusion test asks the whole interface instead and gets screen rectangles.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/sprite.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::test {

class ImageTest : public UiTest {
 protected:
  Image& MakeImage(glm::vec2 size) {
    SceneObject& canvas = MakeCanvas();
    return MakeRect(canvas, "Image", {0, 0}, size).AddComponent<Image>();
  }
  // Positions come out in the graphic's own space, not on screen: a 100 x 50 image spans -50..50
  // by -25..25.
  UiMesh Mesh(Graphic& g) {
    UiMesh mesh;
    g.Populate(mesh, {ui, 1});
    return mesh;
  }
  static UiRect Bounds(const UiMesh& mesh) {
    // Starts inside out so that the first vertex sets both corners. A mesh without vertices would
    // keep these values, so an empty one is checked by its vertex list instead.
    UiRect b{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (const UiVertex& v : mesh.vertices) {
      b.min = glm::min(b.min, glm::vec2(v.position));
      b.max = glm::max(b.max, glm::vec2(v.position));
    }
    return b;
  }
};

TEST_F(ImageTest, WithoutASpriteItIsFlatColour) {
  Image& image = MakeImage({100, 50});
  image.SetColor({1, 0, 0, 1});
  UiMesh mesh = Mesh(image);
  ASSERT_EQ(mesh.vertices.size(), 4u);
  EXPECT_EQ(mesh.texture, nullptr);
  EXPECT_EQ(mesh.vertices[0].params.x, static_cast<float>(UiShade::Flat));
  EXPECT_EQ(Bounds(mesh), (UiRect{{-50, -25}, {50, 25}}));
}

TEST_F(ImageTest, TheGreyMaterialSwitchesTheShadeOfASprite) {
  Image& image = MakeImage({64, 64});
  image.SetSprite("sprites/icon_coin.svg");
  EXPECT_EQ(Mesh(image).vertices[0].params.x, static_cast<float>(UiShade::Texture));
  image.SetGreyscale(true);
  UiMesh grey = Mesh(image);
  EXPECT_EQ(grey.vertices[0].params.x, static_cast<float>(UiShade::Grey));
  EXPECT_NE(grey.texture, nullptr);
}

TEST_F(ImageTest, FilledImagesCropByTheirFillAmount) {
  Image& image = MakeImage({200, 100});
  image.SetImageType(ImageType::Filled);
  image.SetFillAmount(0.25f);
  // A quarter of 200 is 50, so the strip -100..-50 remains; origin 1 keeps the same width at the
  // other end.
  EXPECT_EQ(Bounds(Mesh(image)), (UiRect{{-100, -50}, {-50, 50}}));
  image.SetFillOrigin(1);  // from the right
  EXPECT_EQ(Bounds(Mesh(image)), (UiRect{{50, -50}, {100, 50}}));
  image.SetFillMethod(FillMethod::Vertical);
  image.SetFillOrigin(0);
  image.SetFillAmount(0.5f);
  EXPECT_EQ(Bounds(Mesh(image)), (UiRect{{-100, -50}, {100, 0}}));
  image.SetFillAmount(0);
  EXPECT_TRUE(Mesh(image).vertices.empty());
  image.SetFillAmount(7);
  EXPECT_EQ(image.FillAmount(), 1);

  // Radial from the top, clockwise, a quarter: only the upper-right quadrant.
  image.SetFillMethod(FillMethod::Radial360);
  image.SetFillOrigin(2);
  image.SetFillAmount(0.25f);
  UiRect quarter = Bounds(Mesh(image));
  EXPECT_NEAR(quarter.min.x, 0, 1e-3f);
  EXPECT_NEAR(quarter.min.y, 0, 1e-3f);
  EXPECT_NEAR(quarter.max.x, 100, 1e-3f);
  EXPECT_NEAR(quarter.max.y, 50, 1e-3f);
  image.SetFillAmount(1);
  UiRect full = Bounds(Mesh(image));
  EXPECT_NEAR(full.min.x, -100, 1e-3f);
  EXPECT_NEAR(full.max.y, 50, 1e-3f);
}

TEST_F(ImageTest, NineSliceKeepsTheBorderAtDesignSize) {
  Image& image = MakeImage({600, 300});
  image.SetSprite("sprites/panel.svg");
  image.SetImageType(ImageType::Sliced);
  const Sprite* info = ui->Sprites().Info("sprites/panel.svg");
  ASSERT_NE(info, nullptr);
  ASSERT_TRUE(info->HasBorder());
  UiMesh mesh = Mesh(image);
  // Three columns by three rows of quads, each with its own four vertices. Vertex 2 lies
  // diagonally across from vertex 0, so their difference is the quad's size.
  ASSERT_EQ(mesh.vertices.size(), 9u * 4u);
  // The first quad is the bottom-left corner: exactly the border, whatever the stretch.
  EXPECT_EQ(glm::vec2(mesh.vertices[2].position) - glm::vec2(mesh.vertices[0].position),
            glm::vec2(info->border.x, info->border.y));
  // Smaller than its borders, the corners shrink together instead of overlapping.
  image.Rect().SetSizeDelta({30, 30});
  EXPECT_EQ(Bounds(Mesh(image)), (UiRect{{-15, -15}, {15, 15}}));
}

TEST_F(ImageTest, SpritesAreCachedPerPathAndScaleAndShareAtlasPages) {
  SpriteCache& cache = ui->Sprites();
  auto a = cache.Get("sprites/icon_coin.svg", 1);
  auto b = cache.Get("sprites/icon_coin.svg", 0.9f);  // same power-of-two bucket
  auto c = cache.Get("sprites/icon_coin.svg", 3);
  auto d = cache.Get("sprites/icon_gem.svg", 1);
  ASSERT_TRUE(a && c && d);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  EXPECT_EQ(a->texture, d->texture);  // one page
  EXPECT_EQ(cache.PageCount(), 1u);
  EXPECT_EQ(cache.Get("sprites/missing.svg"), nullptr);
  // The missing path logs exactly one error, which is expected here, so the counts are cleared
  // afterwards.
  EXPECT_EQ(Log::ErrorCount(), 1);
  Log::ResetCounts();
}

TEST_F(ImageTest, RawImageDrawsItsUvRectangleAndRepeatsBeyondIt) {
  SceneObject& canvas = MakeCanvas();
  auto& raw = MakeRect(canvas, "Raw", {0, 0}, {100, 100}).AddComponent<RawImage>();
  auto texture = std::make_shared<UiTexture>(2, 2, 4, std::vector<uint8_t>(16, 255));
  raw.SetTexture(texture);
  // The rectangle starts at zero, so the far corner's uv is (4, 2); going past 1 needs a repeating
  // texture.
  raw.SetUvRect({0, 0, 4, 2});
  UiMesh mesh = Mesh(raw);
  EXPECT_EQ(mesh.texture, texture.get());
  EXPECT_EQ(mesh.vertices[2].uv, glm::vec2(4, 2));
  EXPECT_TRUE(texture->Repeat());
}

TEST_F(ImageTest, OpaquePanelsHideTheWorldOnlyWhereAndWhileTheyAreOpaque) {
  SceneObject& canvas = MakeCanvas();
  SceneObject& panel = MakeRect(canvas, "Panel", {0, 0}, {600, 400});  // 340..940 x 160..560
  Image& body = panel.AddComponent<Image>();
  body.SetSprite("sprites/panel.svg");
  body.SetImageType(ImageType::Sliced);
  MakeRect(canvas, "Badge", {0, 0}, {20, 20}).AddComponent<Image>();  // flat, but too small to count
  MakeRect(canvas, "Icon", {400, 0}, {100, 100}).AddComponent<Image>().SetSprite("sprites/icon_coin.svg");
  auto occluders = [&] {
    std::vector<glm::vec4> rects;
    // Each result is x, y, width, height. For the panel that is 340 + 30 + 2 = 372, 160 + 36 + 2 =
    // 198, 600 - 60 - 4 = 536 and 400 - 66 - 4 = 330.
    ui->CollectOccluders({1280, 720}, rects);
    return rects;
  };
  // The panel's body inside its rounded rim (border 30 36 30 30, two pixels kept off each edge); the simple
  // icon with its transparent corners hides nothing.
  EXPECT_EQ(occluders(), (std::vector<glm::vec4>{{372, 198, 536, 330}}));

  body.SetColor(Color(1, 1, 1, 0.9f));
  EXPECT_TRUE(occluders().empty()) << "a see-through panel";
  body.SetColor(Color(1, 1, 1, 1));
  // The colour is opaque again, so the group's alpha alone takes the panel off the list. It goes
  // back to 1 because the last check expects the panel as the first rectangle.
  panel.AddComponent<CanvasGroup>().SetAlpha(0.5f);
  EXPECT_TRUE(occluders().empty()) << "a fading panel";
  panel.GetComponent<CanvasGroup>()->SetAlpha(1);

  // A mask clips it; a flat colour counts whole.
  SceneObject& view = MakeRect(canvas, "View", {0, 200}, {300, 300});  // 490..790 x 410..710
  view.AddComponent<RectMask>();
  MakeRect(view, "Fill", {0, 0}, {600, 100}).AddComponent<Image>();  // 190..1090 x 510..610
  std::vector<glm::vec4> rects = occluders();
  ASSERT_EQ(rects.size(), 2u);
  // The two pixels come off the fill's own edges before the mask clips it: 510..610 becomes
  // 512..608, which is 96 high, while the mask's 490..790 cuts the width to 300 with nothing taken
  // off.
  EXPECT_EQ(rects[1], glm::vec4(490, 512, 300, 96));
}

}  // namespace engine::test
