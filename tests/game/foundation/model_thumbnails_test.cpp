// Thumbnails drawn from the real item models: a picture of the model on a clear background, drawn once per
// template; a configured sprite wins; nothing to draw leaves the image as authored.

#include "game/foundation/model_thumbnails.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/content_loader.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "tests/engine/render/render_fixture.h"

namespace game::test {

// Checks the pictures that ModelThumbnails draws from item templates, by reading back the finished
// texture and by counting which images have a sprite after each frame. Apply asks for a picture on
// behalf of an image, Prepare asks without one, and TextureOf and SpriteOf tell what has been
// drawn so far. The tests rest on one pacing rule: the first drawing of a frame is made inside
// Apply, and later ones wait for the following frames. That is why Frames is called between
// requests wherever a test needs several pictures. SetUp loads the content layers after the base
// fixture is up, since the template paths are resolved against that content.
class ModelThumbnailsTest : public engine::test::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    engine::ContentLoader::LoadLayers();
  }
  /// The pixel at texture coordinate `uv`, moved `inset` pixels up and right.
  static glm::u8vec4 At(const engine::PixelImage& pixels, glm::vec2 uv, int inset = 0) {
    // The cast drops the fraction, so 0.5 on a texture 1024 wide reads column 512.
    const int x = static_cast<int>(uv.x * static_cast<float>(pixels.width)) + inset;
    const int y = static_cast<int>(uv.y * static_cast<float>(pixels.height)) + inset;
    // A coordinate of 1 gives x equal to the width, one past the last column, so both axes are
    // clamped to the last pixel. Only the upper end is clamped; uv and inset must not lead below
    // zero.
    return pixels.At(std::min(x, pixels.width - 1), std::min(y, pixels.height - 1));
  }
  // Every call adds one more object to the active scene, which the root count in the first test
  // relies on.
  engine::Image& NewImage() {
    engine::SceneObject& o = Active().CreateObject("Icon", &engine::TypeRegistry::Of<engine::RectTransform>());
    return o.AddComponent<engine::Image>();
  }
};

TEST_F(ModelThumbnailsTest, APetIsDrawnFromItsModelOncePerTemplate) {
  engine::Image& first = NewImage();
  engine::Image& second = NewImage();
  ModelThumbnails::Apply(first, "", "templates/pets/fox.yaml");
  // No frame has run since Apply, so a handle here shows that the drawing was made during the call
  // itself.
  engine::TextureHandle drawn = ModelThumbnails::TextureOf("templates/pets/fox.yaml");
  ASSERT_NE(drawn, nullptr);
  ModelThumbnails::Apply(second, "", "templates/pets/fox.yaml");
  // The handles are compared, not the pixels: a second drawing of the same fox into a new texture
  // would look alike and still fail.
  EXPECT_EQ(ModelThumbnails::TextureOf("templates/pets/fox.yaml"), drawn) << "one drawing serves every cell";
  EXPECT_TRUE(first.HasSprite() && second.HasSprite());
  std::shared_ptr<engine::Sprite> sprite = ModelThumbnails::SpriteOf("templates/pets/fox.yaml");
  ASSERT_NE(sprite, nullptr);
  engine::PixelImage pixels = renderer->ReadTexture(*drawn);
  ASSERT_GT(pixels.width, 0);
  // The sprite covers only part of the texture, so the centre is the midpoint of its own uv range.
  // The corner is read one pixel inside the square, clear of its edge.
  glm::u8vec4 centre = At(pixels, (sprite->uvMin + sprite->uvMax) * 0.5f), corner = At(pixels, sprite->uvMin, 1);
  EXPECT_EQ(centre.a, 255);
  EXPECT_GT(centre.r, centre.b) << "the fox is orange";
  EXPECT_EQ(corner.a, 0);
  Frames(1);
  // The two roots are the icons from NewImage; a model copy left behind in the scene would make
  // three.
  EXPECT_EQ(Active().Roots().size(), 2u) << "the template's copy is gone again";
}

TEST_F(ModelThumbnailsTest, DifferentPetsShareOneTextureEachInASquareOfItsOwn) {
  const char* pets[] = {"templates/pets/fox.yaml", "templates/pets/owl.yaml", "templates/pets/panda.yaml"};
  for (const char* pet : pets) {
    ModelThumbnails::Apply(NewImage(), "", pet);
    // Ends the frame so that the next pet is again the first drawing of its frame. Without it the
    // owl and the panda would still be queued when their sprites are fetched.
    Frames(1);
  }
  std::shared_ptr<engine::Sprite> fox = ModelThumbnails::SpriteOf(pets[0]), owl = ModelThumbnails::SpriteOf(pets[1]),
                                  panda = ModelThumbnails::SpriteOf(pets[2]);
  ASSERT_TRUE(fox && owl && panda);
  EXPECT_EQ(fox->texture, owl->texture);
  EXPECT_EQ(fox->texture, panda->texture);
  EXPECT_EQ(ModelThumbnails::TextureOf(pets[0]), ModelThumbnails::TextureOf(pets[2]));
  const engine::PixelImage pixels = renderer->ReadTexture(*ModelThumbnails::TextureOf(pets[0]));
  std::vector<std::shared_ptr<engine::Sprite>> drawn = {fox, owl, panda};
  for (size_t i = 0; i < drawn.size(); ++i) {
    const engine::Sprite& a = *drawn[i];
    EXPECT_EQ(a.size, glm::vec2(256)) << pets[i];
    EXPECT_EQ(At(pixels, (a.uvMin + a.uvMax) * 0.5f).a, 255) << pets[i] << " is drawn in its own square";
    // Starting at i + 1 compares each pair once and never a square with itself.
    for (size_t j = i + 1; j < drawn.size(); ++j) {
      const engine::Sprite& b = *drawn[j];
      // Two rectangles are apart when one ends before the other begins on at least one axis.
      // Touching edges count as apart: a square ending at u = 0.25 and one starting at 0.25 pass
      // through 0.25 <= 0.25.
      const bool apart =
          a.uvMax.x <= b.uvMin.x || b.uvMax.x <= a.uvMin.x || a.uvMax.y <= b.uvMin.y || b.uvMax.y <= a.uvMin.y;
      EXPECT_TRUE(apart) << pets[i] << " and " << pets[j];
    }
  }
}

TEST_F(ModelThumbnailsTest, TheSeventeenthDrawingOpensASecondPage) {
  std::vector<std::string> templates;  // the wings, then the pets: the seventeenth is a pet, solid at its centre
  for (const char* folder : {"templates/wings", "templates/pets"}) {
    std::vector<std::string> found;
    // The iterator needs the full path on disk, while the names collected are put together again
    // from the folder and file name, the relative form that Apply is given elsewhere.
    for (const auto& entry : std::filesystem::directory_iterator(std::string(VANTER_CONTENT_DIR) + "/" + folder))
      if (entry.path().extension() == ".yaml")
        found.push_back(std::string(folder) + "/" + entry.path().filename().string());
    // Directory iteration has no specified order, so sorting makes the seventeenth drawing the
    // same on every machine. Each folder is sorted by itself, which keeps all wings ahead of the
    // pets.
    std::sort(found.begin(), found.end());
    templates.insert(templates.end(), found.begin(), found.end());
  }
  std::vector<std::string> drawn;
  for (const std::string& path : templates) {
    ModelThumbnails::Apply(NewImage(), "", path);
    Frames(1);
    // A template without a model yields no sprite and is left out, so an index into drawn is also
    // the number of the square it was given.
    if (ModelThumbnails::SpriteOf(path)) drawn.push_back(path);
    if (drawn.size() == 17) break;
  }
  ASSERT_EQ(drawn.size(), 17u) << "enough templates with models";
  const engine::TextureHandle first = ModelThumbnails::TextureOf(drawn[0]);
  // A page holds sixteen squares: drawings 0 to 15 must share the first texture, and index 16 is
  // the first that may differ.
  for (size_t i = 1; i < 16; ++i) EXPECT_EQ(ModelThumbnails::TextureOf(drawn[i]), first) << drawn[i];
  const engine::TextureHandle second = ModelThumbnails::TextureOf(drawn[16]);
  EXPECT_NE(second, first);
  const std::shared_ptr<engine::Sprite> seventeenth = ModelThumbnails::SpriteOf(drawn[16]);
  EXPECT_EQ(seventeenth->uvMin, glm::vec2(0)) << "the first square of the new page";
  EXPECT_EQ(At(renderer->ReadTexture(*second), (seventeenth->uvMin + seventeenth->uvMax) * 0.5f).a, 255);
}

TEST_F(ModelThumbnailsTest, AGridOfNewPicturesIsDrawnOnePerFrame) {
  engine::Image& fox = NewImage();
  engine::Image& owl = NewImage();
  engine::Image& owlToo = NewImage();
  engine::Image& overtaken = NewImage();
  ModelThumbnails::Apply(fox, "", "templates/pets/fox.yaml");
  ModelThumbnails::Apply(owl, "", "templates/pets/owl.yaml");
  ModelThumbnails::Apply(owlToo, "", "templates/pets/owl.yaml");
  // With the fox drawn at once, the queue now holds the owl for two images and the panda for one.
  ModelThumbnails::Apply(overtaken, "", "templates/pets/panda.yaml");
  EXPECT_TRUE(fox.HasSprite()) << "the frame's first drawing is made at once";
  EXPECT_FALSE(owl.HasSprite() || owlToo.HasSprite() || overtaken.HasSprite()) << "the rest wait";
  // The panda was requested for this image and is still waiting; the configured sprite must cancel
  // that wait, not just cover it until the drawing arrives.
  ModelThumbnails::Apply(overtaken, "sprites/icon_gem.svg", "");  // the cell shows something else now
  Frames(1);
  EXPECT_TRUE(owl.HasSprite() && owlToo.HasSprite()) << "one drawing serves every image waiting for it";
  EXPECT_NE(ModelThumbnails::TextureOf("templates/pets/owl.yaml"), nullptr);
  // More frames than the queue needs, so a panda that was still wanted would have been drawn by
  // now.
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
  // The fox was only prepared so far. Drawing it here for an image uses up this frame's drawing
  // and also settles the prepared request.
  ModelThumbnails::Apply(waiting, "", "templates/pets/fox.yaml");  // the frame's first drawing, for an image
  engine::Image& queued = NewImage();
  ModelThumbnails::Apply(queued, "", "templates/pets/owl.yaml");  // waits: an image goes before the prepared
  // One drawing is made in this frame. The owl was asked for last but has an image waiting, so it
  // goes ahead of the prepared kitty.
  Frames(1);
  EXPECT_TRUE(queued.HasSprite());
  EXPECT_EQ(ModelThumbnails::TextureOf("templates/pets/kitty.yaml"), nullptr);
  // No image waits now, and the fox is already drawn, so this frame's drawing goes to the kitty.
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
  // Both calls go to the same image: first a template that has nothing to show, then no template
  // at all. Neither may give it a sprite.
  ModelThumbnails::Apply(empty, "", "templates/effects/pet_trail.yaml");  // no model in it
  ModelThumbnails::Apply(empty, "", "");
  EXPECT_FALSE(empty.HasSprite());
}

}  // namespace game::test
