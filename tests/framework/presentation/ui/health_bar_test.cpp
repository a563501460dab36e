// Health bars: the snap on Init, the red layer leading and the yellow one trailing after its real-time delay,
// the pulse, death once, and the texts.

#include <gtest/gtest.h>

#include "engine/content/content_loader.h"
#include "engine/core/log.h"
#include "engine/scene/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/presentation/ui/health_bar.h"
#include "framework/presentation/ui/health_bar_ui.h"
#include "tests/engine/engine_fixture.h"

namespace ostrel::test {
namespace {

// Both layers are 15 wide when full, so a layer's width is 15 times the ratio it shows: 40 of 100
// gives 6. References are paths from the scene root, which ties them to the object names below.
constexpr const char* kWorldBar = R"(
name: Bar
rect: {}
components:
  - {type: Engine.Canvas, renderMode: World}
  - {type: Ostrel.Module.HealthBar, _root: Bar/Root, _barFrame: Bar/Root/Frame, _barYellow: Bar/Root/Yellow,
     _barRed: Bar/Root/Red, _textHP: Bar/Root/Number}
children:
  - name: Root
    rect: {}
    children:
      - {name: Frame, rect: {sizeDelta: [16, 3]}, components: [{type: Engine.Image, imageType: Sliced}]}
      - {name: Yellow, rect: {sizeDelta: [15, 2]}, components: [{type: Engine.Image}]}
      - {name: Red, rect: {sizeDelta: [15, 2]}, components: [{type: Engine.Image}]}
      - {name: Number, rect: {}, components: [{type: Engine.Text}]}
)";

// Here the layers are filled images, so the ratio is read from the fill amount and not from the
// width. The root's name differs from the world bar's, which lets both stand in one scene without
// their paths clashing.
constexpr const char* kInterfaceBar = R"(
name: BarUI
rect: {}
components:
  - {type: Engine.Canvas, renderMode: Overlay}
  - {type: Ostrel.Module.HealthBarUI, _barRed: BarUI/Red, _barYellow: BarUI/Yellow, _textHP: BarUI/Number,
     _useTextPercent: true}
children:
  - {name: Yellow, rect: {}, components: [{type: Engine.Image, imageType: Filled}]}
  - {name: Red, rect: {}, components: [{type: Engine.Image, imageType: Filled}]}
  - {name: Number, rect: {}, components: [{type: Engine.Text}]}
)";

class HealthBarTest : public engine::test::EngineTest {
 protected:
  // Builds at the scene root, as the paths in both descriptions begin with the root object's own
  // name.
  engine::SceneObject& Build(const char* yaml) {
    return engine::ContentLoader::Build(engine::Data::FromYaml(yaml, "test"), Active(), nullptr);
  }
  // Looks the layer up by path on each call, so the object must exist and have a rect.
  static float Width(const char* path) {
    return engine::Engine().FindObject(path)->GetTransform().AsRect()->SizeDelta().x;
  }
  static std::string Number(const char* path) {
    return engine::Engine().FindObject(path)->GetComponent<engine::Text>()->GetText();
  }
};

TEST_F(HealthBarTest, InitSnapsBothLayersToTheRatio) {
  auto& bar = *Build(kWorldBar).GetComponent<HealthBar>();
  // Expected width is 15 * 40 / 100 = 6 for both layers, checked before any frame has run.
  bar.Init(100, 40);
  EXPECT_FLOAT_EQ(Width("Bar/Root/Red"), 6);
  EXPECT_FLOAT_EQ(Width("Bar/Root/Yellow"), 6);
  EXPECT_EQ(Number("Bar/Root/Number"), "40");
  Frames(30);
  EXPECT_FLOAT_EQ(Width("Bar/Root/Yellow"), 6);  // nothing left running
  // Init alone must not set off the pulse that a hit gives the root.
  EXPECT_FLOAT_EQ(engine::Engine().FindObject("Bar/Root")->GetTransform().LocalScale().x, 1);
}

TEST_F(HealthBarTest, RedLeadsYellowTrailsAfterItsDelayAndTheRootPulses) {
  auto& bar = *Build(kWorldBar).GetComponent<HealthBar>();
  engine::Transform& root = engine::Engine().FindObject("Bar/Root")->GetTransform();
  bar.Init(100, 100);
  // Leaves 75 of 100, so both layers head for 15 * 0.75 = 11.25. The red gets there in 0.1 s,
  // while the yellow has not yet moved at that point.
  bar.TakeDamage(25, false);
  Frames(3);  // 0.05 s
  EXPECT_GT(Width("Bar/Root/Red"), 11.25f);
  EXPECT_LT(Width("Bar/Root/Red"), 15);
  Frames(3);  // 0.1 s
  EXPECT_NEAR(Width("Bar/Root/Red"), 11.25f, 1e-3f);
  EXPECT_FLOAT_EQ(Width("Bar/Root/Yellow"), 15);
  EXPECT_GT(root.LocalScale().x, 1.1f);
  Frames(12);  // 0.3 s: the yellow is on its way
  EXPECT_LT(Width("Bar/Root/Yellow"), 15);
  EXPECT_GT(Width("Bar/Root/Yellow"), 11.25f);
  Frames(30);  // 0.8 s
  EXPECT_NEAR(Width("Bar/Root/Yellow"), 11.25f, 1e-3f);
  EXPECT_NEAR(root.LocalScale().x, 1, 1e-3f);
  EXPECT_FLOAT_EQ(bar.Health().value(), 75);
}

TEST_F(HealthBarTest, ASecondHitInTheYellowDelayReplacesItsTarget) {
  auto& bar = *Build(kWorldBar).GetComponent<HealthBar>();
  bar.Init(100, 100);
  bar.TakeDamage(25, false);
  Frames(3);
  // The second hit lands 0.05 s after the first, while the yellow is still waiting. The wait has
  // to start over, so 7 frames after the first hit the yellow is still full.
  bar.TakeDamage(25, false);
  Frames(4);  // the first hit's delay would have run out by now
  EXPECT_FLOAT_EQ(Width("Bar/Root/Yellow"), 15);
  Frames(60);
  // Both hits together leave 50 of 100, so the yellow goes straight for 15 * 0.5 = 7.5.
  EXPECT_NEAR(Width("Bar/Root/Yellow"), 7.5f, 1e-3f);
  EXPECT_NEAR(Width("Bar/Root/Red"), 7.5f, 1e-3f);
}

TEST_F(HealthBarTest, TheBarDiesOnceAndIgnoresLaterHits) {
  auto& bar = *Build(kWorldBar).GetComponent<HealthBar>();
  int deaths = 0;
  // Added before Init, which must keep the listeners already there.
  bar.EventDie.Add([&deaths] { ++deaths; });
  bar.Init(100, 100);
  // More damage than health left: the value stops at 0 and the bar's object is switched off within
  // the call, with no frame in between.
  bar.TakeDamage(150, false);
  bar.TakeDamage(10, false);
  EXPECT_EQ(deaths, 1);
  EXPECT_FLOAT_EQ(bar.Health().value(), 0);
  EXPECT_FALSE(bar.Owner().ActiveSelf());
  // Init brings a dead bar back by switching its object on again. The number drops the fraction,
  // so 33.5 reads 33 and not 34.
  bar.Init(100, 33.5f);
  EXPECT_TRUE(bar.Owner().ActiveSelf());
  EXPECT_EQ(Number("Bar/Root/Number"), "33");
}

TEST_F(HealthBarTest, TheInterfaceBarFillsAndShowsAPercentage) {
  auto& bar = *Build(kInterfaceBar).GetComponent<HealthBarUI>();
  auto* red = engine::Engine().FindObject("BarUI/Red")->GetComponent<engine::Image>();
  auto* yellow = engine::Engine().FindObject("BarUI/Yellow")->GetComponent<engine::Image>();
  // A maximum of 3 gives a ratio that does not come out even: 2 of 3 is shown with seven
  // significant digits.
  bar.Init(3, 3);
  EXPECT_EQ(Number("BarUI/Number"), "100%");
  bar.TakeDamage(1, false);
  EXPECT_EQ(Number("BarUI/Number"), "66.66667%");
  // At 0.1 s the red has arrived and the yellow still waits, the same timing as the world bar.
  Frames(6);
  EXPECT_NEAR(red->FillAmount(), 2.0f / 3, 1e-4f);
  EXPECT_FLOAT_EQ(yellow->FillAmount(), 1);
  Frames(40);
  EXPECT_NEAR(yellow->FillAmount(), 2.0f / 3, 1e-4f);
  int deaths = 0;
  bar.EventDie.Add([&deaths] { ++deaths; });
  // Takes 5 from the remaining 2. The text, the yellow layer and the death are all checked before
  // another frame, so none of them may depend on an animation.
  bar.TakeDamage(5, true);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(Number("BarUI/Number"), "0%");
  EXPECT_FLOAT_EQ(yellow->FillAmount(), 0);
  EXPECT_FALSE(bar.Owner().ActiveSelf());
}

TEST_F(HealthBarTest, ABarThatStartsDeadShowsEmptyAndStaysUp) {
  auto& world = *Build(kWorldBar).GetComponent<HealthBar>();
  // Starting at 0 is not a death: the object stays active, unlike after a lethal hit.
  world.Init(100, 0);
  EXPECT_FLOAT_EQ(Width("Bar/Root/Red"), 0);
  EXPECT_FLOAT_EQ(Width("Bar/Root/Yellow"), 0);
  EXPECT_EQ(Number("Bar/Root/Number"), "0");
  EXPECT_TRUE(world.Owner().ActiveSelf());

  auto& ui = *Build(kInterfaceBar).GetComponent<HealthBarUI>();
  // A negative start counts as 0. The text is a bare 0 even though this bar shows percentages,
  // whereas a lethal hit gives 0%.
  ui.Init(100, -5);
  EXPECT_FLOAT_EQ(engine::Engine().FindObject("BarUI/Red")->GetComponent<engine::Image>()->FillAmount(), 0);
  EXPECT_FLOAT_EQ(engine::Engine().FindObject("BarUI/Yellow")->GetComponent<engine::Image>()->FillAmount(), 0);
  EXPECT_EQ(Number("BarUI/Number"), "0");
  EXPECT_TRUE(ui.Owner().ActiveSelf());
}

TEST_F(HealthBarTest, DestroyingABarInMidAnimationLeavesNothingRunning) {
  auto& bar = *Build(kWorldBar).GetComponent<HealthBar>();
  auto& ui = *Build(kInterfaceBar).GetComponent<HealthBarUI>();
  bar.Init(100, 100);
  ui.Init(100, 100);
  bar.TakeDamage(30, false);
  ui.TakeDamage(30, false);
  // Two frames in, the red layers are still moving and the yellow ones still waiting, so both
  // kinds of pending work are cut off.
  Frames(2);
  engine::Engine().Destroy(bar.Owner());
  engine::Engine().Destroy(ui.Owner());
  // The destroyed objects are looked up only after a frame has run.
  Frames(1);
  EXPECT_EQ(engine::Engine().FindObject("Bar"), nullptr);
  EXPECT_EQ(engine::Engine().FindObject("BarUI"), nullptr);
  Frames(60);  // a change left running on a freed layer would write to it here (caught under the sanitizers)
  EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

}  // namespace
}  // namespace ostrel::test
