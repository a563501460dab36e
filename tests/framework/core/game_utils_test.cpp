/*
 * Covers yaw helpers, ease mapping, random directions and the placing of UI rectangles. The first
 * two are pure functions; the rest run on the UI fixture with a 1280x720 canvas, where rectangles
 * are compared in screen pixels with y growing upwards.
 */
#include "framework/core/game_utils.h"

#include <gtest/gtest.h>

#include "engine/math/euler.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "framework/core/ease_mapper.h"
#include "framework/core/extensions_rect_transform.h"
#include "framework/core/random_utils.h"
#include "tests/engine/ui/ui_fixture.h"

namespace ostrel {
namespace {

// The first form measures from +z towards +x, the second from +x towards +z, so they add up to 90
// modulo a full turn: 270 and 180 give 450. Height is ignored, as the direction with y = 5 shows.
TEST(GameUtilsTest, YawOfADirection) {
  struct Case {
    glm::vec3 direction;
    float byXZ, byZX;
  } cases[] = {{{0, 0, 1}, 0, 90}, {{1, 0, 0}, 90, 0}, {{-1, 0, 0}, 270, 180}, {{0, 5, -1}, 180, 270}};
  for (const Case& c : cases) {
    EXPECT_NEAR(GameUtils::DirectionToEulersYByXZ(c.direction), c.byXZ, 1e-3);
    EXPECT_NEAR(GameUtils::DirectionToEulersYByZX(c.direction), c.byZX, 1e-3);
  }
  glm::quat turned = engine::EulerToQuat({30, 90, 0});  // looks down and to +x
  // Pitching down by 30 degrees leaves cos 30, about 0.866, along x.
  EXPECT_NEAR(GameUtils::RotationDirection(turned).x, std::cos(glm::radians(30.0f)), 1e-5);
  EXPECT_EQ(GameUtils::DirectionXY(turned).y, 0);
}

// Unset, the flash eases, Zero and Custom all fall back to Linear, while ordinary curves pass
// through unchanged.
TEST(GameUtilsTest, EasesWithoutOwnParametersPassAndTheRestTurnLinear) {
  struct Case {
    engine::Ease in, out;
  } cases[] = {{engine::Ease::Unset, engine::Ease::Linear},  {engine::Ease::Linear, engine::Ease::Linear},
               {engine::Ease::InSine, engine::Ease::InSine}, {engine::Ease::InOutBounce, engine::Ease::InOutBounce},
               {engine::Ease::Flash, engine::Ease::Linear},  {engine::Ease::InOutFlash, engine::Ease::Linear},
               {engine::Ease::Zero, engine::Ease::Linear},   {engine::Ease::Custom, engine::Ease::Linear}};
  for (const Case& c : cases) EXPECT_EQ(EaseMapper::MapEase(c.in), c.out) << static_cast<int>(c.in);
}

using GameUtilsUiTest = engine::test::UiTest;

TEST_F(GameUtilsUiTest, DirectionsAreEvenlyDrawn) {
  int counts[4] = {};
  // Using the result as an index relies on the four enum values being 0 to 3.
  for (int i = 0; i < 4000; ++i) ++counts[static_cast<int>(RandomUtils::Direction4D())];
  // The standard deviation is about 27 here and 16 for the two-way draw, so both tolerances lie
  // beyond five deviations and chance failures are very rare.
  for (int c : counts) EXPECT_NEAR(c, 1000, 150);
  int right = 0;
  for (int i = 0; i < 1000; ++i) right += RandomUtils::Direction2D() == Direction2D::Right;
  EXPECT_NEAR(right, 500, 100);
}

TEST_F(GameUtilsUiTest, FourScreenCornersPlaceAndSizeTheRectangle) {
  engine::SceneObject& canvas = MakeCanvas();
  engine::SceneObject& box = MakeRect(canvas, "box", {0, 0}, {10, 10});
  engine::RectTransform& r = Rect(box);
  const glm::vec2 corners[] = {{100, 50}, {100, 250}, {500, 250}, {500, 50}};
  // The corners run from bottom left through top left and top right to bottom right. The old 10x10
  // size must be replaced by 400x200.
  ExtensionsRectTransform::SetWorldCornors(r, corners);
  EXPECT_EQ(r.ScreenRect(), (engine::UiRect{{100, 50}, {500, 250}}));
  ExtensionsRectTransform::SetWorldCornors(r, std::span(corners, 3));  // not four: nothing
  EXPECT_EQ(r.Size(), glm::vec2(400, 200));
  // The canvas is the root rectangle, so there is no parent to place it in and its size stays.
  ExtensionsRectTransform::SetWorldCornors(Rect(canvas), corners);  // no parent rectangle: nothing
  EXPECT_EQ(Rect(canvas).Size(), glm::vec2(1280, 720));
}

TEST_F(GameUtilsUiTest, ARectangleFitsTheScreenProjectionOfBounds) {
  engine::SceneObject& cameraObject = Active().CreateObject("camera");
  cameraObject.SetTag("MainCamera");
  engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
  camera.orthographic = true;
  // Half the view height is 3.6 units, so 7.2 units cover 720 pixels.
  camera.orthographicSize = 3.6f;  // 100 pixels a unit on 1280x720
  cameraObject.GetTransform().SetPosition({0, 0, -10});
  engine::SceneObject& canvas = MakeCanvas();
  engine::RectTransform& r = Rect(MakeRect(canvas, "frame", {0, 0}, {1, 1}));
  // The bounds cover x 0 to 2 and y 0 to 1. The camera looks at the origin, which is at pixel
  // (640, 360), so the rectangle must reach (840, 460). With null for the camera, the one tagged
  // MainCamera does the projection.
  GameUtils::RectransformFitBounds(r, engine::Bounds::FromCenterSize({1, 0.5f, 0}, {2, 1, 2}), nullptr);
  engine::UiRect screen = r.ScreenRect();
  EXPECT_NEAR(screen.min.x, 640, 0.01);
  EXPECT_NEAR(screen.max.x, 840, 0.01);
  EXPECT_NEAR(screen.min.y, 360, 0.01);
  EXPECT_NEAR(screen.max.y, 460, 0.01);
}

TEST_F(GameUtilsUiTest, StretchFillsTheParentAndUnitsPerPixelAreInverse) {
  engine::SceneObject& canvas = MakeCanvas();
  engine::SceneObject& panel = MakeRect(canvas, "panel", {30, 40}, {200, 100});
  engine::RectTransform& r = Rect(panel);
  // Besides the size, the old offset of (30, 40) must go, or the rectangle would fill the screen
  // shifted.
  ExtensionsRectTransform::StretchByParent(r);
  EXPECT_EQ(r.ScreenRect(), (engine::UiRect{{0, 0}, {1280, 720}}));
  EXPECT_FLOAT_EQ(ExtensionsRectTransform::GetPixelPerUnit(r), 1);  // overlay: world units are pixels
  // At canvas scale 2 one pixel covers two world units; pixels per unit would be 0.5.
  canvas.GetTransform().SetLocalScale({2, 2, 1});
  EXPECT_FLOAT_EQ(ExtensionsRectTransform::GetUnitPerPixel(r), 2);
  // Sets y alone; x is still the 0 left by stretching.
  ExtensionsRectTransform::SetAnchoredPositionY(r, 7);
  EXPECT_EQ(r.AnchoredPosition(), glm::vec2(0, 7));
}

}  // namespace
}  // namespace ostrel
