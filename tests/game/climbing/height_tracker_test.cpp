#include "game/climbing/movement/height_tracker.h"
#include "tests/engine/engine_fixture.h"
#include "tests/game/climbing/economy_fixture.h"

namespace game::test {

class HeightTrackerTest : public engine::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::SceneObject& o = Active().CreateObject("Bot");
    o.GetTransform().SetPosition({0, 2, 0});
    tracker = &o.AddComponent<HeightTracker>();
    tracker->OnHeightChanged().Add([&](float h) { heights.push_back(h); });
    tracker->OnMaxHeightChanged().Add([&](float h) { maxima.push_back(h); });
    Frames(1);
  }
  void MoveTo(float y) {
    tracker->GetTransform().SetPosition({0, y, 0});
    Frames(1);
  }
  HeightTracker* tracker = nullptr;
  std::vector<float> heights, maxima;
};

TEST_F(HeightTrackerTest, ReportsFourMetresPerUnitOfRiseAndKeepsTheHighest) {
  struct Step {
    float y, current, max;
  };
  const Step steps[] = {{2, 0, 0}, {12, 40, 40}, {7, 20, 40}, {-3, 0, 40}};
  for (const Step& s : steps) {
    MoveTo(s.y);
    EXPECT_FLOAT_EQ(tracker->CurrentHeight(), s.current) << "at y " << s.y;
    EXPECT_FLOAT_EQ(tracker->MaxHeight(), s.max) << "at y " << s.y;
    EXPECT_FLOAT_EQ(heights.back(), s.current);
  }
  EXPECT_EQ(maxima, (std::vector<float>{0, 40}));  // the start, then one new highest
}

TEST_F(HeightTrackerTest, AStillCharacterReportsZeroEveryFrameAndBelowItsStartNeverGoesNegative) {
  heights.clear();
  Frames(3);
  EXPECT_EQ(heights, (std::vector<float>{0, 0, 0}));
  MoveTo(1);
  EXPECT_EQ(heights.back(), 0);
  EXPECT_EQ(tracker->MaxHeight(), 0);
}

TEST_F(HeightTrackerTest, WithoutAlwaysShowingOnlyChangesAboveTheThresholdAreReported) {
  MoveTo(0);
  tracker->ResetHeight();  // start at 0, where 0.025 units are exactly 0.1 m
  tracker->alwaysShowHeight = false;
  heights.clear();
  tracker->UpdateHeight({0, 0.025f, 0});  // not more than the threshold
  EXPECT_TRUE(heights.empty());
  tracker->UpdateHeight({0, 0.0275f, 0});  // 0.11 m
  ASSERT_EQ(heights.size(), 1u);
  EXPECT_NEAR(heights[0], 0.11f, 1e-4f);
}

}  // namespace game::test

namespace game::test {

TEST_F(EconomyTest, TheNormalisedClimbHeightIsClampedAndZeroWithoutAScale) {
  auto* root = player->GetComponent<VanterCharacter>();
  ASSERT_EQ(root->HeightTracker(), tracker);
  Frames(1);
  struct Case {
    float metres, multiple, normalised;
  };
  const Case cases[] = {{0, 0.3f, 0},    {1950, 0.3f, 0.5f}, {3900, 0.3f, 1},
                        {8000, 0.3f, 1}, {1950, 0, 0},       {-40, 0.3f, 0}};
  for (const Case& c : cases) {
    tracker->UpdateHeight({0, tracker->StartHeight() + c.metres / 4, 0});
    EXPECT_NEAR(root->CaculateClimbHeightNormalize(c.multiple), c.normalised, 1e-5f) << c.metres;
  }
}

// The climb status is true from the climb start on, through the jump-off and the landing; only a reset clears it,
// and a reset in the middle of a climb leaves the climbing state alone.
TEST_F(EconomyTest, TheClimbStatusLastsThroughTheLandingAndOnlyAResetClearsIt) {
  std::vector<bool> statuses;
  tracker->OnClimbStatusChanged().Add([&](bool s) { statuses.push_back(s); });
  ASSERT_TRUE(WalkOntoTheLadder());
  // The first frame's start, the climb start, then the climbing state.
  EXPECT_EQ(statuses, (std::vector<bool>{false, true, true}));
  ClimbAndJumpOff(1);
  EXPECT_EQ(statuses, (std::vector<bool>{false, true, true, true})) << "leaving the ladder after a climb is true";
  ASSERT_TRUE(RunUntil([&] { return motor->IsGrounded(); }, 3));
  Wait(1);
  EXPECT_EQ(statuses.size(), 4u) << "the landing raises nothing";
  EXPECT_TRUE(tracker->HasClimbed());

  ASSERT_TRUE(WalkOntoTheLadder());
  statuses.clear();
  tracker->ResetHeight();
  EXPECT_EQ(statuses, (std::vector<bool>{false}));
  EXPECT_TRUE(tracker->IsClimbing());
  EXPECT_FALSE(tracker->HasClimbed());
  EXPECT_FLOAT_EQ(tracker->CurrentHeight(), 0);
}

}  // namespace game::test
