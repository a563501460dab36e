/*
 * Checks how anchors, pivot, offsets and canvas scale turn into world corners, and how screen
 * points and world positions map back. The tests build a canvas with rectangles, change an input
 * and compare the result with numbers worked out by hand. Where a CanvasScaler takes part, the
 * canvas is built without MakeCanvas so that the scaler is attached before the Canvas. Sizes and
 * offsets are in canvas units but overlay corners are in screen pixels, and the two differ once
 * the scale factor is not 1.
 */
#include <gtest/gtest.h>

#include "engine/scene/behaviour.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/safe_area.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::test {

namespace {
// Corners run clockwise from the bottom left. Only x and y are compared.
void ExpectCorners(const std::array<glm::vec3, 4>& c, glm::vec2 bottomLeft, glm::vec2 topRight) {
  EXPECT_NEAR(c[0].x, bottomLeft.x, 1e-3f);
  EXPECT_NEAR(c[0].y, bottomLeft.y, 1e-3f);
  EXPECT_NEAR(c[1].x, bottomLeft.x, 1e-3f);  // top-left
  EXPECT_NEAR(c[1].y, topRight.y, 1e-3f);
  EXPECT_NEAR(c[2].x, topRight.x, 1e-3f);  // top-right
  EXPECT_NEAR(c[2].y, topRight.y, 1e-3f);
  EXPECT_NEAR(c[3].x, topRight.x, 1e-3f);  // bottom-right
  EXPECT_NEAR(c[3].y, bottomLeft.y, 1e-3f);
}
}  // namespace

using RectTransformTest = UiTest;

TEST_F(RectTransformTest, OverlayWorldCornersAreScreenPixelsFromTheBottomLeft) {
  SceneObject& canvas = MakeCanvas();
  ExpectCorners(Rect(canvas).WorldCorners(), {0, 0}, {1280, 720});
  SceneObject& box = MakeRect(canvas, "Box", {10, 20}, {200, 100});
  // The default anchor is the canvas centre (640, 360), so the box is centred on (650, 380); half
  // of 200x100 to each side gives 550..750 by 330..430.
  ExpectCorners(Rect(box).WorldCorners(), {550, 330}, {750, 430});
}

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectangle) {
  struct Case {
    glm::vec2 anchorMin, anchorMax, pivot, position, size;
    glm::vec2 bottomLeft, topRight;
  };
  // The pivot lands at the anchor plus the position, and the size is the anchor span plus the size
  // delta. In the last row the span is 1280, so the width is 1240 around 640: 20..1260.
  const Case cases[] = {
      // Top-left corner anchor with a top-left pivot: the position is the rectangle's top-left corner.
      {{0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50}, {20, 640}, {120, 690}},
      // Bottom-right anchor, pivot at the bottom right.
      {{1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 50}, {1170, 10}, {1270, 60}},
      // Stretched horizontally: size delta shrinks it on both sides around the centre pivot.
      {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-40, 60}, {20, 330}, {1260, 390}},
  };
  SceneObject& canvas = MakeCanvas();
  for (const Case& c : cases) {
    SceneObject& o = MakeRect(canvas, "R", {0, 0}, {0, 0});
    RectTransform& r = Rect(o);
    r.SetAnchors(c.anchorMin, c.anchorMax);
    r.SetPivot(c.pivot);
    r.SetSizeDelta(c.size);
    r.SetAnchoredPosition(c.position);
    ExpectCorners(r.WorldCorners(), c.bottomLeft, c.topRight);
  }
}

TEST_F(RectTransformTest, OffsetsAndSizeAlongAnAxisKeepTheAnchors) {
  SceneObject& canvas = MakeCanvas();
  SceneObject& o = MakeRect(canvas, "R", {0, 0}, {0, 0});
  RectTransform& r = Rect(o);
  r.SetAnchors({0, 0}, {1, 1});
  r.SetOffsetMin({10, 20});
  // The maximum offset is measured from the upper-right anchor, so an inset is negative: 1280 - 30
  // = 1250 and 720 - 40 = 680.
  r.SetOffsetMax({-30, -40});
  ExpectCorners(r.WorldCorners(), {10, 20}, {1250, 680});
  EXPECT_EQ(r.OffsetMin(), glm::vec2(10, 20));
  EXPECT_EQ(r.OffsetMax(), glm::vec2(-30, -40));

  r.SetAnchors({0.25f, 0}, {0.75f, 1});
  r.SetOffsetMin({0, 0});
  r.SetOffsetMax({0, 0});
  // The anchors span half the canvas, 640 units, so a width of 800 needs a size delta of 160.
  r.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 800);
  EXPECT_EQ(r.AnchorMin(), glm::vec2(0.25f, 0));
  EXPECT_FLOAT_EQ(r.Size().x, 800);
  EXPECT_FLOAT_EQ(r.SizeDelta().x, 800 - 640);
  EXPECT_NEAR(r.WorldCorners()[0].x, 640 - 400, 1e-3f);  // centre pivot stays put
}

TEST_F(RectTransformTest, SizeIsRightImmediatelyAfterReparenting) {
  SceneObject& canvas = MakeCanvas();
  SceneObject& small = MakeRect(canvas, "Small", {0, 0}, {200, 100});
  SceneObject& large = MakeRect(canvas, "Large", {0, 0}, {500, 300});
  SceneObject& child = MakeRect(small, "Child", {0, 0}, {0, 0});
  Rect(child).SetAnchors({0, 0}, {1, 1});
  EXPECT_EQ(Rect(child).Size(), glm::vec2(200, 100));
  // False keeps the local values, so the stretched child now fills Large. No layout pass runs
  // before the size is read.
  child.SetParent(&large, false);
  EXPECT_EQ(Rect(child).Size(), glm::vec2(500, 300));
  ExpectCorners(Rect(child).WorldCorners(), {390, 210}, {890, 510});

  // Keeping the world place under a parent with another anchor reference: the pivot stays where it was.
  SceneObject& corner = MakeRect(canvas, "Corner", {0, 0}, {100, 100}, {0, 0});
  SceneObject& badge = MakeRect(large, "Badge", {30, 40}, {20, 20});
  glm::vec3 before = Rect(badge).WorldCorners()[0];
  // Large is centred on (640, 360), which puts the badge's pivot at (670, 400). Corner is centred
  // on the canvas's bottom left, so the new anchor point is (0, 0) and the anchored position must
  // take up the whole (670, 400).
  badge.SetParent(&corner, true);
  glm::vec3 after = Rect(badge).WorldCorners()[0];
  EXPECT_NEAR(after.x, before.x, 1e-3f);
  EXPECT_NEAR(after.y, before.y, 1e-3f);
  EXPECT_EQ(Rect(badge).AnchoredPosition(), glm::vec2(640 + 30, 360 + 40));
}

class SizeProbe : public Behaviour {
 public:
  // Stays at -1 if the hook never runs, which no expected size can match.
  glm::vec2 sizeAtAwake{-1};

 protected:
  void OnAwake() override { sizeAtAwake = static_cast<RectTransform&>(GetTransform()).Size(); }
};
VANTER_TYPE(engine::test::SizeProbe, "Test.SizeProbe", engine::Behaviour);

TEST_F(RectTransformTest, SizesAreValidInsideCreationHooksOnAScaledCanvas) {
  ui->SetScreenSize({2560, 1440});
  SceneObject& canvas = Active().CreateObject("Canvas", &TypeRegistry::Of<RectTransform>());
  canvas.AddComponent<CanvasScaler>();
  canvas.AddComponent<Canvas>();
  SceneObject& child = MakeRect(canvas, "Child", {0, 0}, {0, 0});
  Rect(child).SetAnchors({0, 0}, {1, 1});
  // The hook runs with the anchors already set but without a layout pass, and must still see
  // canvas units: 2560x1440 at factor 2 is 1280x720.
  auto& probe = child.AddComponent<SizeProbe>();
  EXPECT_EQ(probe.sizeAtAwake, glm::vec2(1280, 720));
  ExpectCorners(Rect(child).WorldCorners(), {0, 0}, {2560, 1440});
}

TEST_F(RectTransformTest, ScalerFitsEveryAspectFromFourThirdsToUltraWide) {
  struct Case {
    glm::ivec2 screen;
    float match;
    float factor;
    glm::vec2 canvasSize;
    ScreenMatchMode mode = ScreenMatchMode::MatchWidthOrHeight;
  };
  // Match 1 uses the height ratio, height / 720, and match 0 the width ratio, width / 1280:
  // 960x720 then gives 0.75 and a canvas 720 / 0.75 = 960 high. Expand takes the smaller ratio and
  // Shrink the larger, which for 1024x768 are 0.8 and about 1.067.
  const Case cases[] = {
      {{1280, 720}, 1, 1, {1280, 720}},
      {{2560, 1440}, 1, 2, {1280, 720}},
      {{960, 720}, 1, 1, {960, 720}},
      {{1680, 720}, 1, 1, {1680, 720}},
      {{1920, 1440}, 1, 2, {960, 720}},
      {{960, 720}, 0, 0.75f, {1280, 960}},
      // Expand keeps the whole 1280x720 on every screen; Shrink fills the screen with part of it.
      {{1024, 768}, 0, 0.8f, {1280, 960}, ScreenMatchMode::Expand},
      {{1680, 720}, 0, 1, {1680, 720}, ScreenMatchMode::Expand},
      {{2560, 1440}, 0, 2, {1280, 720}, ScreenMatchMode::Expand},
      {{1024, 768}, 0, 768.0f / 720, {960, 720}, ScreenMatchMode::Shrink},
  };
  for (const Case& c : cases) {
    ui->SetScreenSize(c.screen);
    SceneObject& canvas = Active().CreateObject("Canvas", &TypeRegistry::Of<RectTransform>());
    auto& scaler = canvas.AddComponent<CanvasScaler>();
    scaler.SetMatchWidthOrHeight(c.match);
    scaler.SetMatchMode(c.mode);
    auto& component = canvas.AddComponent<Canvas>();
    ui->UpdateLayout();
    EXPECT_NEAR(component.ScaleFactor(), c.factor, 1e-4f) << c.screen.x << "x" << c.screen.y;
    EXPECT_NEAR(Rect(canvas).Size().x, c.canvasSize.x, 1e-2f);
    EXPECT_NEAR(Rect(canvas).Size().y, c.canvasSize.y, 1e-2f);
    ExpectCorners(Rect(canvas).WorldCorners(), {0, 0}, glm::vec2(c.screen));
    // Canvases of earlier cases stay in the scene, so each is switched off before the next screen
    // size is set.
    canvas.SetActive(false);
  }
}

TEST_F(RectTransformTest, ScreenPointToLocalUndoesScaleAndPivot) {
  ui->SetScreenSize({2560, 1440});
  SceneObject& canvas = Active().CreateObject("Canvas", &TypeRegistry::Of<RectTransform>());
  canvas.AddComponent<CanvasScaler>();
  canvas.AddComponent<Canvas>();
  SceneObject& box = MakeRect(canvas, "Box", {0, 0}, {100, 100});
  glm::vec2 local;
  // The pivot is at the screen centre and the factor is 2, so 40 by 20 pixels become 20 by 10
  // units. The box's 100 units cover 200 pixels, which puts its right edge between the probes at
  // 99 and 101.
  ASSERT_TRUE(Rect(box).ScreenPointToLocal({1280 + 40, 720 + 20}, local));
  EXPECT_NEAR(local.x, 20, 1e-3f);
  EXPECT_NEAR(local.y, 10, 1e-3f);
  EXPECT_TRUE(Rect(box).ContainsScreenPoint({1280 + 99, 720}));
  EXPECT_FALSE(Rect(box).ContainsScreenPoint({1280 + 101, 720}));
  // A rectangle scaled to zero maps nothing and contains nothing, without NaNs.
  Rect(box).SetLocalScale(glm::vec3(0));
  EXPECT_FALSE(Rect(box).ContainsScreenPoint({1280, 720}));
}

TEST_F(RectTransformTest, WorldPositionWritesMoveTheAnchoredPosition) {
  SceneObject& canvas = MakeCanvas();
  SceneObject& box = MakeRect(canvas, "Box", {0, 0}, {100, 100});
  // Measured from the anchor at (640, 360), the world position (700, 400) is an offset of (60,
  // 40).
  Rect(box).SetPosition({700, 400, 0});
  EXPECT_EQ(Rect(box).AnchoredPosition(), glm::vec2(60, 40));
  // The parent grows: an anchor at the centre keeps the offset from the new centre.
  ui->SetScreenSize({1920, 1080});
  ui->UpdateLayout();
  EXPECT_EQ(Rect(box).AnchoredPosition(), glm::vec2(60, 40));
  EXPECT_NEAR(Rect(box).Position().x, 960 + 60, 1e-3f);
}

}  // namespace engine::test

namespace engine::test {

TEST_F(RectTransformTest, SafeAreaKeepsItsRectangleOffTheNotch) {
  ui->SetScreenSize({2400, 1080});
  ui->SetSafeArea({{120, 0}, {2400 - 60, 1080}});
  SceneObject& canvas = MakeCanvas();
  // The 10x10 size is only a starting value; after layout the rectangle must match the safe area,
  // 120 pixels in from the left and 60 from the right.
  SceneObject& safe = MakeRect(canvas, "Safe", {0, 0}, {10, 10});
  safe.AddComponent<SafeArea>();
  ui->UpdateLayout();
  ExpectCorners(Rect(safe).WorldCorners(), {120, 0}, {2340, 1080});
}

}  // namespace engine::test
