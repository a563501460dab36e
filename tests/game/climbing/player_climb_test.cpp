#include "game/climbing/movement/auto_climb_controller.h"
#include "tests/game/climbing/climb_fixture.h"

namespace game::test {

TEST_F(ClimbTest, WalksToTheLadderClimbsJumpsOffAndLands) {
  input->move = {0, 1};
  ASSERT_TRUE(RunUntil([&] { return climb->IsClimbing(); }, 5)) << "never started climbing";
  EXPECT_NEAR(player->GetTransform().Forward().z, 1, 1e-3);  // faces the ladder
  input->climb = 1;
  float startY = player->GetTransform().Position().y;
  RunUntil([] { return false; }, 2);
  float climbed = player->GetTransform().Position().y - startY;
  EXPECT_NEAR(climbed, climb->ClimbSpeed() * 2, 0.3f);
  EXPECT_NEAR(climb->ClimbSpeed(), 3.2222f, 1e-3f);

  int landings = 0;
  bool landedAfterClimb = false;
  motor->OnLanded.Add([&](bool hasJustClimbed) {
    ++landings;
    landedAfterClimb = hasJustClimbed;
  });
  input->move = {0, 0};
  input->climb = 0;
  input->jump = true;
  runtime->Frame(1.0 / 60.0);
  EXPECT_FALSE(climb->IsClimbing());
  ASSERT_TRUE(RunUntil([&] { return landings > 0; }, 6)) << "never landed";
  EXPECT_TRUE(landedAfterClimb);
  glm::vec3 p = player->GetTransform().Position();
  EXPECT_NEAR(p.z, 9.0f - 2.0f, 0.6f);                    // pushed two units back from where it climbed
  EXPECT_LT(player->GetTransform().Forward().z, -0.99f);  // faces away from the ladder
  EXPECT_NEAR(p.y, 0, 0.1f);
}

TEST_F(ClimbTest, NoRegrabWithinTheCooldownAfterAJumpOff) {
  input->move = {0, 1};
  ASSERT_TRUE(RunUntil([&] { return climb->IsClimbing(); }, 5));
  input->climb = 1;
  RunUntil([] { return false; }, 0.5);
  input->jump = true;
  runtime->Frame(1.0 / 60.0);
  // Still pushing up while inside the zone: no climb for a second.
  bool regrabbed = RunUntil([&] { return climb->IsClimbing(); }, 0.9);
  EXPECT_FALSE(regrabbed);
}

TEST_F(ClimbTest, TopOutCarriesThePlayerOntoTheMarker) {
  input->move = {0, 1};
  ASSERT_TRUE(RunUntil([&] { return climb->IsClimbing(); }, 5));
  input->climb = 1;
  climb->SetSpeedMultiplier(6);  // about 19 units a second
  ASSERT_TRUE(RunUntil([&] { return !climb->IsClimbing(); }, 10)) << "never reached the top";
  RunUntil([] { return false; }, 0.5);
  glm::vec3 p = player->GetTransform().Position();
  EXPECT_GT(p.y, kWallHeight - 0.2f);
  EXPECT_GT(climb->GetClimbCooldownRemaining(), 0.0f);
}

TEST_F(ClimbTest, AutoClimbClimbsWithoutInputForOneClimbOnly) {
  auto* autoClimb = player->GetComponent<AutoClimbController>();
  ASSERT_NE(autoClimb, nullptr);  // added by the movement coordinator
  input->move = {0, 1};
  ASSERT_TRUE(RunUntil([&] { return climb->IsClimbing(); }, 5));
  input->move = {0, 0};
  autoClimb->StartAutoClimbWithFreeUse();
  EXPECT_TRUE(autoClimb->IsAutoClimbing());
  EXPECT_FALSE(autoClimb->HasFreeAutoClimbsLeft());
  float y0 = player->GetTransform().Position().y;
  RunUntil([] { return false; }, 1);
  EXPECT_GT(player->GetTransform().Position().y - y0, 2.5f);
  input->jump = true;
  runtime->Frame(1.0 / 60.0);
  EXPECT_FALSE(autoClimb->IsAutoClimbing());
}

}  // namespace game::test
