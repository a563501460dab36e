/*
 * Feeds heights to trackers and reads back where the height bar puts their markers and what text
 * it shows. Each test runs a frame before AddBot, so the tracker has started when the bar begins
 * to listen to it. The tests cover the mapping from metres to track position, repeated adds and
 * removals, and a bot that dies before the bar.
 */
#include "engine/content/content_loader.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_system.h"
#include "game/climbing/movement/height_tracker.h"
#include "game/climbing/reward/character_marker_ui.h"
#include "game/climbing/reward/height_display_ui.h"
#include "tests/engine/engine_fixture.h"

namespace game::test {

/// The authored height bar (380 units tall, maxHeight 13000) with climbers that are only height trackers.
class HeightDisplayTest : public engine::test::EngineTest {
 protected:
  static constexpr float kHalf = 190;  // half the authored track
  void SetUp() override {
    EngineTest::SetUp();
    runtime->AddModule(std::make_unique<engine::UiSystem>());
    engine::SceneObject& canvas = Active().CreateObject("Canvas", &engine::TypeRegistry::Of<engine::RectTransform>());
    canvas.AddComponent<engine::Canvas>();
    bar = engine::ContentLoader::Instantiate("templates/hud/height_display.yaml", &canvas)
              .GetComponent<HeightDisplayUI>();
  }
  HeightTracker& Bot(const char* name) {
    engine::SceneObject& o = Active().CreateObject(name);
    return o.AddComponent<HeightTracker>();
  }
  // Measured from the middle of the track, so the bottom is -190 and the top 190.
  float MarkerY(HeightTracker& bot) {
    return bar->MarkerOf(bot.Owner())->rectTransform->AsRect()->AnchoredPosition().y;
  }
  std::string MarkerText(HeightTracker& bot) { return bar->MarkerOf(bot.Owner())->markerUI->HeightText()->GetText(); }
  /// Puts the bot `metres` above its start and lets the tracker report.
  void Raise(HeightTracker& bot, float metres) { bot.UpdateHeight({0, bot.StartHeight() + metres / 4, 0}); }
  HeightDisplayUI* bar = nullptr;
};

TEST_F(HeightDisplayTest, MarkersRunFromTheBottomToTheTopAndTextsKeepTheTrueHeight) {
  HeightTracker& bot = Bot("Bot");
  Frames(1);
  bar->AddBot(&bot.Owner());
  struct Case {
    float metres, y;
    const char* text;
  };
  // At 123.4 m the marker stands at -190 + 380 * 123.4 / 13000, about -186.4, and the text drops
  // the fraction. At 15000 m the marker stops at the top while the text goes on.
  const Case cases[] = {{0, -kHalf, "0m"},
                        {6500, 0, "6500m"},
                        {13000, kHalf, "13000m"},
                        {15000, kHalf, "15000m"},
                        {123.4f, -kHalf + 2 * kHalf * 123.4f / 13000, "123m"}};
  // The tracker reports 4 m per unit of rise, so Raise turns 6500 m into 1625 units above the
  // start.
  for (const Case& c : cases) {
    Raise(bot, c.metres);
    EXPECT_NEAR(MarkerY(bot), c.y, 1e-2f) << c.metres;
    EXPECT_EQ(MarkerText(bot), c.text);
  }
  // Inverted, zero height belongs at the top. A height is reported after the flag is set, so that
  // the marker is placed anew.
  bar->invertVerticalPosition = true;
  Raise(bot, 0);
  EXPECT_NEAR(MarkerY(bot), kHalf, 1e-2f);
}

TEST_F(HeightDisplayTest, ACharacterIsOnTheBarOnceWithOneListenerAndOnlyWithATracker) {
  HeightTracker& bot = Bot("Bot");
  Frames(1);
  // Counted relative to this value, so listeners the tracker already has do not matter.
  size_t before = bot.OnHeightChanged().Count();
  bar->AddBot(&bot.Owner());
  bar->AddBot(&bot.Owner());
  EXPECT_EQ(bar->MarkerCount(), 1u);
  EXPECT_EQ(bot.OnHeightChanged().Count(), before + 1);
  // A listener left behind by RemoveBot would make the count before + 2 after the second add.
  bar->RemoveBot(&bot.Owner());
  bar->AddBot(&bot.Owner());
  EXPECT_EQ(bot.OnHeightChanged().Count(), before + 1);
  EXPECT_FALSE(bar->MarkerOf(bot.Owner())->markerUI->textContainer->ActiveSelf());  // bots show no height text

  engine::SceneObject& plain = Active().CreateObject("NoTracker");
  bar->AddBot(&plain);
  EXPECT_EQ(bar->MarkerCount(), 1u);
}

TEST_F(HeightDisplayTest, ABotDestroyedBeforeTheBarLeavesNothingBehind) {
  HeightTracker& bot = Bot("Bot");
  Frames(1);
  bar->AddBot(&bot.Owner());
  // The frame after each Destroy lets it take effect, so the bar is torn down when its bot is
  // already gone. The error count then shows whether either step complained.
  engine::Engine().Destroy(bot.Owner());
  Frames(1);
  engine::Engine().Destroy(bar->Owner());
  Frames(1);
  EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

}  // namespace game::test
