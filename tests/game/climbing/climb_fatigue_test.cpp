/*
 * Drives a climber up the ladder and checks how fatigue slows it and how resting undoes that.
 * Light fatigue comes after a climb of five times the base speed and Heavy after ten times; the
 * speed then ramps down to a half or a quarter. Holding still for three seconds restores it, as
 * does leaving the ladder. The tests set the scripted input, step time, and read the level, the
 * climb speed and the collected toasts.
 */
#include "game/climbing/movement/auto_climb_controller.h"
#include "tests/game/climbing/economy_fixture.h"

namespace game::test {

constexpr float kFreshSpeed = 3.2222f;  // 3 + (1 + 1) / 9 units a second

TEST_F(EconomyTest, FatigueHalvesTheSpeedOverThreeSecondsAndARestRestoresIt) {
  std::vector<FatigueLevel> levels;
  fatigue->OnFatigueLevelChanged.Add([&](FatigueLevel l) { levels.push_back(l); });
  ASSERT_TRUE(WalkOntoTheLadder());
  input->climb = 1;
  float start = player->GetTransform().Position().y;
  ASSERT_TRUE(RunUntil([&] { return fatigue->CurrentFatigueLevel() == FatigueLevel::Light; }, 6));
  EXPECT_NEAR(player->GetTransform().Position().y - start, 5 * kFreshSpeed, 0.1f);
  Wait(1.5);
  EXPECT_NEAR(climb->ClimbSpeed(), kFreshSpeed * 0.75f, 0.05f);  // half way down the ramp
  Wait(1.6);
  EXPECT_NEAR(climb->ClimbSpeed(), kFreshSpeed * 0.5f, 1e-3f);

  input->climb = 0;  // hold still on the ladder
  // 2.9 s of rest, a push, then 2.9 s more make 5.8 s of stillness in all, yet the level is still
  // Light, because only an unbroken three seconds counts.
  Wait(2.9);
  EXPECT_EQ(fatigue->CurrentFatigueLevel(), FatigueLevel::Light);
  EXPECT_TRUE(fatigue->IsRecovering());
  input->climb = 1;  // a short push starts the rest over
  Frames(2);
  input->climb = 0;
  Wait(2.9);
  EXPECT_EQ(fatigue->CurrentFatigueLevel(), FatigueLevel::Light);
  Wait(0.2);
  EXPECT_EQ(fatigue->CurrentFatigueLevel(), FatigueLevel::None);
  EXPECT_NEAR(climb->ClimbSpeed(), kFreshSpeed, 1e-4f);
  EXPECT_EQ(levels, (std::vector<FatigueLevel>{FatigueLevel::Light, FatigueLevel::None}));
  std::vector<std::string> expected = {"YOU ARE GETTING TIRED!", "YOU NEED TO REST FOR 3 SECONDS!", "YOU FEEL RESTED!"};
  EXPECT_EQ(toasts, expected);
}

TEST_F(EconomyTest, PassingBothThresholdsAtOnceIsHeavyAndLeavingTheLadderClearsItWithoutAToast) {
  ASSERT_TRUE(WalkOntoTheLadder());
  input->climb = 1;
  Frames(2);
  glm::vec3 p = player->GetTransform().Position();
  // About 35.4 units up: over the Heavy mark at 32.2 and still below the top of the 60-unit wall,
  // so the climber stays on the ladder.
  player->GetTransform().SetPosition(p + glm::vec3(0, 11 * kFreshSpeed, 0));  // past 10 x base speed in one frame
  world->SyncTransforms();
  Frames(1);
  EXPECT_EQ(fatigue->CurrentFatigueLevel(), FatigueLevel::Heavy);
  Wait(5.1);
  EXPECT_NEAR(climb->ClimbSpeed(), kFreshSpeed * 0.25f, 1e-3f);
  toasts.clear();
  ClimbAndJumpOff(0);
  EXPECT_EQ(fatigue->CurrentFatigueLevel(), FatigueLevel::None);
  EXPECT_NEAR(climb->ClimbSpeed(), kFreshSpeed, 1e-4f);
  EXPECT_TRUE(toasts.empty());
}

TEST_F(EconomyTest, AutoClimbNeverRests) {
  auto* autoClimb = player->GetComponent<AutoClimbController>();
  ASSERT_TRUE(WalkOntoTheLadder());
  input->move = {0, 0};
  autoClimb->StartAutoClimbWithFreeUse();
  ASSERT_TRUE(RunUntil([&] { return fatigue->CurrentFatigueLevel() == FatigueLevel::Light; }, 6));
  // Five seconds is longer than a rest, and the test never sets the climb input, so a rest judged
  // by that input alone would have cleared the fatigue.
  Wait(5);
  EXPECT_EQ(fatigue->CurrentFatigueLevel(), FatigueLevel::Light);
  EXPECT_FALSE(fatigue->IsRecovering());
}

}  // namespace game::test
