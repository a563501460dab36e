// Thumbnails drawn from the real item models: a picture of the model on a clear background, drawn once per
// template; a configured sprite wins; nothing to draw leaves the image as authored.

#include "game/foundation/model_thumbnails.h"

#include "engine/content/content_loader.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/render/render_fixture.h"

namespace game::test {

class ModelThumbnailsTest : public engine::test::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    engine::ContentLoader::LoadLayers();
  }
  engine::Image& NewImage() {
    engine::SceneObject& o = Active().CreateObject("Icon", &engine::TypeRegistry::Of<engine::RectTransform>());
    return o.AddComponent<engine::Image>();
  }
};

TEST_F(ModelThumbnailsTest, APetIsDrawnFromItsModelOncePerTemplate) {
  engine::Image& first = NewImage();
  engine::Image& second = NewImage();
  ModelThumbnails::Apply(first, "", "templates/pets/fox.yaml");
  engine::TextureHandle drawn = ModelThumbnails::TextureOf("templates/pets/fox.yaml");
  ASSERT_NE(drawn, nullptr);
  ModelThumbnails::Apply(second, "", "templates/pets/fox.yaml");
  EXPECT_EQ(ModelThumbnails::TextureOf("templates/pets/fox.yaml"), drawn) << "one drawing serves every cell";
  EXPECT_TRUE(first.HasSprite() && second.HasSprite());
  engine::PixelImage pixels = renderer->ReadTexture(*drawn);
  ASSERT_GT(pixels.width, 0);
  glm::u8vec4 centre = pixels.At(pixels.width / 2, pixels.height / 2), corner = pixels.At(1, 1);
  EXPECT_EQ(centre.a, 255);
  EXPECT_GT(centre.r, centre.b) << "the fox is orange";
  EXPECT_EQ(corner.a, 0);
  Frames(1);
  EXPECT_EQ(Active().Roots().size(), 2u) << "the template's copy is gone again";
}

TEST_F(ModelThumbnailsTest, AGridOfNewPicturesIsDrawnOnePerFrame) {
  engine::Image& fox = NewImage();
  engine::Image& owl = NewImage();
  engine::Image& owlToo = NewImage();
  engine::Image& overtaken = NewImage();
  ModelThumbnails::Apply(fox, "", "templates/pets/fox.yaml");
  ModelThumbnails::Apply(owl, "", "templates/pets/owl.yaml");
  ModelThumbnails::Apply(owlToo, "", "templates/pets/owl.yaml");
  ModelThumbnails::Apply(overtaken, "", "templates/pets/panda.yaml");
  EXPECT_TRUE(fox.HasSprite()) << "the frame's first drawing is made at once";
  EXPECT_FALSE(owl.HasSprite() || owlToo.HasSprite() || overtaken.HasSprite()) << "the rest wait";
  ModelThumbnails::Apply(overtaken, "sprites/icon_gem.svg", "");  // the cell shows something else now
  Frames(1);
  EXPECT_TRUE(owl.HasSprite() && owlToo.HasSprite()) << "one drawing serves every image waiting for it";
  EXPECT_NE(ModelThumbnails::TextureOf("templates/pets/owl.yaml"), nullptr);
  Frames(2);
  EXPECT_EQ(ModelThumbnails::PendingCount(), 0u);
  EXPECT_EQ(overtaken.SpritePath(), "sprites/icon_gem.svg") << "a late drawing never replaces a newer picture";
  EXPECT_EQ(ModelThumbnails::TextureOf("templates/pets/panda.yaml"), nullptr) << "nobody waits for it any more";
}

TEST_F(ModelThumbnailsTest, PreparedPicturesAreDrawnOnePerFrameWhenNoImageWaits) {
  ModelThumbnails::Prepare("", "templates/pets/fox.yaml");
  ModelThumbnails::Prepare("", "templates/pets/fox.yaml");  // asked twice, drawn once
  ModelThumbnails::Prepare("", "templates/pets/kitty.yaml");
  ModelThumbnails::Prepare("sprites/circle.svg", "templates/pets/puppy.yaml");  // a sprite needs no drawing
  EXPECT_EQ(ModelThumbnails::TextureOf("templates/pets/fox.yaml"), nullptr) << "nothing is drawn at once";
  engine::Image& waiting = NewImage();
  ModelThumbnails::Apply(waiting, "", "templates/pets/fox.yaml");  // the frame's first drawing, for an image
  engine::Image& queued = NewImage();
  ModelThumbnails::Apply(queued, "", "templates/pets/owl.yaml");  // waits: an image goes before the prepared
  Frames(1);
  EXPECT_TRUE(queued.HasSprite());
  EXPECT_EQ(ModelThumbnails::TextureOf("templates/pets/kitty.yaml"), nullptr);
  Frames(1);
  EXPECT_NE(ModelThumbnails::TextureOf("templates/pets/kitty.yaml"), nullptr);
  EXPECT_EQ(ModelThumbnails::TextureOf("templates/pets/puppy.yaml"), nullptr);
}

TEST_F(ModelThumbnailsTest, AConfiguredSpriteWinsAndNothingToDrawLeavesTheImageAsAuthored) {
  engine::Image& sprite = NewImage();
  ModelThumbnails::Apply(sprite, "sprites/icon_gem.svg", "templates/pets/fox.yaml");
  EXPECT_EQ(sprite.SpritePath(), "sprites/icon_gem.svg");
  EXPECT_EQ(ModelThumbnails::TextureOf("templates/pets/fox.yaml"), nullptr) << "nothing drawn for it";

  engine::Image& empty = NewImage();
  ModelThumbnails::Apply(empty, "", "templates/effects/pet_trail.yaml");  // no model in it
  ModelThumbnails::Apply(empty, "", "");
  EXPECT_FALSE(empty.HasSprite());
}

}  // namespace game::test
