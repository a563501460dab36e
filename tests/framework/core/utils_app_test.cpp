/*
 * Pins the static helpers of UtilsApp against tables of inputs, edge values and a live runtime.
 * The plain tests call functions that depend on their arguments alone, or build a local
 * engine::Runtime whose settings carry a manual clock or an app version. The helpers take no
 * runtime argument, so that local runtime has to be alive while they are called. The
 * UtilsAppEngineTest cases lean on the UI fixture for a scene, a canvas and frame stepping.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/text_format.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "framework/core/utils_app.h"
#include "tests/engine/ui/ui_fixture.h"

namespace ostrel {
namespace {

// The weights 10, 20 and 70 cut the draw into the half-open ranges [0, 10), [10, 30) and [30,
// 100). A draw equal to the total, 100, lies in none of them and falls back to index 0, not to the
// last entry.
TEST(UtilsAppTest, AWeightedPickTakesTheRangeThatHoldsTheDraw) {
  const std::vector<float> weights{10, 20, 70};
  struct Case {
    float r;
    int index;
  } cases[] = {{0, 0}, {9.99f, 0}, {10, 1}, {29.99f, 1}, {30, 2}, {99.9f, 2}, {100, 0}};
  for (const Case& c : cases) EXPECT_EQ(UtilsApp::IndexAt(weights, c.r), c.index) << "r " << c.r;
  EXPECT_EQ(UtilsApp::IndexAt({0, 0}, 0), 0);  // nothing to draw: the first
  EXPECT_EQ(UtilsApp::IndexAt({}, 5), 0);
}

// Both forms divide by the unit and drop the rest, so 99999 is 99K and never rounds up to 100K.
// FormatSortNumber waits for six digits before it uses K, FormatSortNumber2 for five, and M and B
// follow the same pattern a thousand times higher. Negative numbers are printed in full.
TEST(UtilsAppTest, ShortNumberTextsSwitchUnitAtTheirThresholds) {
  struct Case {
    int64_t number;
    const char* sort;
    const char* sort2;
  } cases[] = {
      {-5000, "-5000", "-5000"},
      {0, "0", "0"},
      {9999, "9999", "9999"},
      {10000, "10000", "10K"},
      {12345, "12345", "12K"},
      {99999, "99999", "99K"},
      {100000, "100K", "100K"},
      {123456, "123K", "123K"},
      {9999999, "9999K", "9999K"},
      {10000000, "10000K", "10M"},
      {99999999, "99999K", "99M"},
      {100000000, "100M", "100M"},
      {9999999999, "9999M", "9999M"},
      {10000000000, "10000M", "10B"},
      {100000000000, "100B", "100B"},
      {std::numeric_limits<int64_t>::max(), "9223372036B", "9223372036B"},
      {std::numeric_limits<int64_t>::min(), "-9223372036854775808", "-9223372036854775808"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UtilsApp::FormatSortNumber(c.number), c.sort) << c.number;
    EXPECT_EQ(UtilsApp::FormatSortNumber2(c.number), c.sort2) << c.number;
  }
}

TEST(UtilsAppTest, SignedAndDecimalNumberTexts) {
  EXPECT_EQ(UtilsApp::FormatNumberSign(0), "+0");
  EXPECT_EQ(UtilsApp::FormatNumberSign(42), "+42");
  EXPECT_EQ(UtilsApp::FormatNumberSign(-42), "-42");
  // The lowest int64_t has no positive counterpart, so a formatter that negated the number first
  // would overflow here.
  EXPECT_EQ(UtilsApp::FormatNumberSign(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
  EXPECT_EQ(UtilsApp::FormatNumber(int64_t{-1234567}), "-1234567");  // no grouping
  EXPECT_EQ(UtilsApp::FormatNumber(3.0), "3.00");
  EXPECT_EQ(UtilsApp::FormatNumber(1234.5), "1234.50");
  // 0.125 is exact in binary, so this is a true tie: it goes away from zero, where rounding to
  // even would give 0.12.
  EXPECT_EQ(UtilsApp::FormatNumber(0.125), "0.13");
}

TEST(UtilsAppTest, DateAndTimeIntegersReadTheRuntimeClockInUtc) {
  engine::RuntimeSettings settings;
  settings.clock = std::make_shared<engine::ManualClock>(
      engine::DateTime{2027, 3, 1, 7, 8, 59, 999}.ToUnixMs());  // 07:08:59.999 UTC
  engine::Runtime runtime(settings);
  EXPECT_EQ(UtilsApp::CurrentDateInt(), 20270301);
  // The hour times 100 plus the minute: 7 * 100 + 8. The 59 seconds are dropped, not rounded into
  // the next minute.
  EXPECT_EQ(UtilsApp::CurrentTimeInt(), 708);
  EXPECT_EQ(UtilsApp::CurrentTimeSeconds(), static_cast<int>(UtilsApp::CurrentTimeMiliseconds() / 1000));
  EXPECT_TRUE(UtilsApp::InternetAvaiable());  // no client: nothing has failed
}

TEST(UtilsAppTest, AppVersionIsTheSecondPartOfTheVersionText) {
  struct Case {
    const char* text;
    int version;
  } cases[] = {{"1.7.3", 7}, {"1.1", 1}, {"2.12", 12}, {"0.1.0", 1}};
  for (const Case& c : cases) EXPECT_EQ(UtilsApp::GetAppVersion(c.text), c.version) << c.text;
  // A text without a second part fails differently from one whose second part is not a whole
  // number: "1.7b.3" is refused rather than read as 7.
  for (const char* text : {"7", ""}) EXPECT_THROW(UtilsApp::GetAppVersion(text), std::out_of_range) << text;
  for (const char* text : {"1.", "1.x", "1.7b.3", "1..3"})
    EXPECT_THROW(UtilsApp::GetAppVersion(text), std::invalid_argument) << text;

  engine::RuntimeSettings settings;
  settings.appVersion = "3.14.1";
  engine::Runtime runtime(settings);
  // The overload without an argument takes the text from the settings of the running runtime.
  EXPECT_EQ(UtilsApp::GetAppVersion(), 14);
}

using UtilsAppEngineTest = engine::test::UiTest;

TEST_F(UtilsAppEngineTest, ViewportAndScreenPointsMapAroundTheCanvasCentre) {
  engine::Canvas& canvas = *MakeCanvas().GetComponent<engine::Canvas>();
  Frames(1);
  struct Case {
    glm::vec3 screen;
    glm::vec3 canvas;
  } cases[] = {{{640, 360, 0}, {0, 0, 0}}, {{0, 0, 0}, {-640, -360, 0}}, {{1280, 720, 5}, {640, 360, 0}}};
  // The origin moves from the screen's corner to its centre, so half of 1280 x 720 is subtracted.
  // Depth is discarded: a screen z of 5 comes out as 0.
  for (const Case& c : cases) {
    EXPECT_EQ(UtilsApp::ScreenToCanvasPosition(canvas, c.screen), c.canvas);
    EXPECT_EQ(UtilsApp::ViewportToCanvasPosition(canvas, c.screen / glm::vec3(1280, 720, 1)), c.canvas);
  }
  EXPECT_EQ(UtilsApp::WorldToCanvasPosition(canvas, {1, 2, 3}), glm::vec3(0));  // no camera
}

TEST_F(UtilsAppEngineTest, RandomIntStaysBelowItsTopAndRefusesAReversedRange) {
  for (int i = 0; i < 200; ++i) {
    int v = UtilsApp::RandomInt(3, 6);
    EXPECT_GE(v, 3);
    EXPECT_LT(v, 6);
  }
  // An empty range is allowed and answers its lower bound; only a reversed one throws.
  EXPECT_EQ(UtilsApp::RandomInt(4, 4), 4);
  EXPECT_THROW(UtilsApp::RandomInt(5, 4), std::invalid_argument);
}

TEST_F(UtilsAppEngineTest, RemoveAllChildDestroysEveryChildAtTheEndOfTheFrame) {
  engine::SceneObject& parent = Active().CreateObject("parent");
  for (int i = 0; i < 3; ++i) Active().CreateObject("child").SetParent(&parent, false);
  // One child is inactive, as removal must not skip those.
  parent.Child(1)->SetActive(false);
  UtilsApp::RemoveAllChild(parent);
  // Destruction is deferred, so code later in the same frame still sees the children.
  EXPECT_EQ(parent.ChildCount(), 3u);
  Frames(1);
  EXPECT_EQ(parent.ChildCount(), 0u);
}

}  // namespace
}  // namespace ostrel
