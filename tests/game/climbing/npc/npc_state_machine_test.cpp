#include "engine/math/random.h"
#include "game/climbing/npc/npc_states.h"
#include "tests/game/climbing/npc/npc_fixture.h"

namespace game::test {

TEST_F(NpcTest, ChangingToTheCurrentStateKeepsItsTimerAndOtherStatesEndTheJumpOffFlag) {
  auto config = std::make_shared<NPCConfig>();
  config->idleTimeMin = config->idleTimeMax = 100;  // stays idle
  NPCStateMachine& npc = MakeNpc({5, 0.05f, -5}, config);
  Frames(30);
  ASSERT_EQ(npc.CurrentStateType(), NPCStateType::Idle);
  float timer = npc.StateTimer();
  EXPECT_GT(timer, 0.4f);
  npc.ChangeState(NPCStateType::Idle);
  EXPECT_EQ(npc.StateTimer(), timer);

  npc.IsJumpingOff(true);
  npc.ChangeState(NPCStateType::Climb);
  EXPECT_TRUE(npc.IsJumpingOff());
  npc.ChangeState(NPCStateType::Talk);
  EXPECT_FALSE(npc.IsJumpingOff());
  EXPECT_EQ(npc.StateTimer(), 0);
}

TEST_F(NpcTest, TargetsAreInBoundsByHorizontalDistanceFromHomeOnly) {
  NPCStateMachine& npc = MakeNpc({5, 0.05f, -5});  // default boundary 20
  const glm::vec3 home = npc.MovementOrigin();
  struct Case {
    glm::vec3 offset;
    bool accepted;
  };
  const Case cases[] = {{{20, 0, 0}, true},      {{0, 0, -20}, true},        {{20, 500, 0}, true},
                        {{20.01f, 0, 0}, false}, {{14.2f, 0, 14.2f}, false}, {{14.1f, 0, 14.1f}, true}};
  for (const Case& c : cases) {
    npc.IsMovingToTarget(false);
    npc.MoveToPosition(home + c.offset);
    EXPECT_EQ(npc.IsMovingToTarget(), c.accepted) << c.offset.x << " " << c.offset.y << " " << c.offset.z;
    if (c.accepted) EXPECT_EQ(npc.WanderTarget(), home + c.offset);
  }
}

TEST_F(NpcTest, RandomTargetsFallBackToTheBoundaryWhenTheWanderDiscIsWider) {
  auto config = std::make_shared<NPCConfig>();
  config->wanderRadius = 30;
  config->movementBoundary = 4;
  NPCStateMachine& npc = MakeNpc({5, 0.05f, -5}, config);
  for (int i = 0; i < 300; ++i) {
    glm::vec3 p = npc.GetRandomPositionInBounds();
    EXPECT_LE(glm::length(glm::vec2(p.x - 5, p.z + 5)), 4.0f + 1e-4f);
    EXPECT_EQ(p.y, npc.GetTransform().Position().y);
  }
}

TEST_F(NpcTest, FirstFrameSnapsToGroundWithinTenUnits) {
  NPCStateMachine& low = MakeNpc({5, 6, -5}, nullptr, "Low");
  NPCStateMachine& high = MakeNpc({-5, 12, -5}, nullptr, "High");
  Frames(1);
  EXPECT_NEAR(low.GetTransform().Position().y, 0, 0.05f);
  EXPECT_GT(high.GetTransform().Position().y, 11.5f);  // no ground within reach: it stays, then falls
}

TEST_F(NpcTest, AlwaysClimbingClimberWalksToTheLadderClimbsItsHeightJumpsOffAndComesBack) {
  NPCStateMachine& npc = MakeNpc({3, 0.05f, -4}, Climber(10));
  ClimbController* climbs = npc.ClimbController();
  float top = 0;
  int climbsStarted = 0;
  climbs->OnClimbStart.Add([&] { ++climbsStarted; });
  ASSERT_TRUE(RunUntil([&] { return climbs->IsClimbing(); }, 10)) << "never reached the ladder";
  EXPECT_EQ(npc.CurrentStateType(), NPCStateType::Climb);
  ASSERT_TRUE(RunUntil(
      [&] {
        top = std::max(top, npc.GetTransform().Position().y);
        return !climbs->IsClimbing();
      },
      8));
  EXPECT_NEAR(top, 10, 0.2f);  // no early jump-off when always climbing
  // The level glide away from the ladder, then the fall, then straight back to the tower.
  ASSERT_TRUE(RunUntil([&] { return npc.CurrentStateType() == NPCStateType::Wander; }, 3));
  ASSERT_TRUE(RunUntil([&] { return npc.GetTransform().Position().y < 0.1f; }, 4)) << "never landed";
  EXPECT_LT(npc.GetTransform().Position().z, 8.0f);  // pushed away from the ladder
  ASSERT_TRUE(RunUntil([&] { return climbsStarted == 2; }, 10)) << "did not climb again";
}

// The placement is kept, and the push away from the ladder that was still running no longer drags the climber
// from its home back to the ladder.
TEST_F(NpcTest, JumpOffLandedLaterThanEightSecondsIntoTheClimbIsPlacedAtHome) {
  NPCStateMachine& npc = MakeNpc({3, 0.05f, -4}, Climber(35));  // about 11 s on the ladder
  ClimbController* climbs = npc.ClimbController();
  ASSERT_TRUE(RunUntil([&] { return climbs->IsClimbing(); }, 10));
  ASSERT_TRUE(RunUntil([&] { return !climbs->IsClimbing(); }, 15));
  Frames(2);
  glm::vec3 p = npc.GetTransform().Position();
  EXPECT_NEAR(p.y, 0.05f, 0.05f);
  EXPECT_LE(glm::length(glm::vec2(p.x - 3, p.z + 4)), npc.WanderRadius() + 0.1f);
  Wait(0.5);  // walking back to the tower at 3.5 units a second, not sliding there
  EXPECT_LT(npc.GetTransform().Position().z, 1 + 3.5f * 0.6f);
}

// Sent into Climb away from any ladder (the population manager's force-climb), a climber used to stand there
// for ever without gravity, in mid-air if it was airborne. It now waits out a top-out's length, then idles.
TEST_F(NpcTest, ClimbStateOffTheLadderGoesIdleAfterTwoSecondsAndTheClimberFalls) {
  NPCStateMachine& npc = MakeNpc({-8, 15, -8});
  Frames(1);  // no ground within 10 units below: it stays up
  npc.ChangeState(NPCStateType::Climb);
  Wait(1.5);
  EXPECT_EQ(npc.CurrentStateType(), NPCStateType::Climb) << "a top-out needs the climb state for 1.3 s";
  EXPECT_GT(npc.GetTransform().Position().y, 14.0f);
  ASSERT_TRUE(RunUntil([&] { return npc.CurrentStateType() != NPCStateType::Climb; }, 1));
  EXPECT_EQ(npc.CurrentStateType(), NPCStateType::Idle);
  EXPECT_TRUE(RunUntil([&] { return npc.GetTransform().Position().y < 0.1f; }, 3)) << "hangs in the air";
}

TEST_F(NpcTest, TopOutCelebratesDescendsAndReturnsHome) {
  auto config = Climber(200);  // above the wall
  config->alwaysClimb = false;
  config->climbProbability = 1;
  config->jumpOffProbability = 0;
  NPCStateMachine& npc = MakeNpc({0, 0.05f, 9}, config);  // at the foot of the ladder
  Frames(2);
  npc.ChangeState(NPCStateType::Climb);
  ASSERT_TRUE(RunUntil([&] { return npc.ClimbController()->IsClimbing(); }, 10));
  npc.ClimbController()->SetSpeedMultiplier(6);
  std::vector<NPCStateType> seen{npc.CurrentStateType()};
  auto record = [&] {
    if (seen.back() != npc.CurrentStateType()) seen.push_back(npc.CurrentStateType());
    return seen.back() == NPCStateType::Celebrate;
  };
  ASSERT_TRUE(RunUntil(record, 10)) << "never topped out";
  EXPECT_EQ(seen, (std::vector<NPCStateType>{NPCStateType::Climb, NPCStateType::Celebrate}));
  EXPECT_GT(npc.GetTransform().Position().y, kWallHeight - 0.2f);
  EXPECT_GT(npc.GetTransform().Position().z, 11.5f);  // walked on past the ladder's top
  ASSERT_TRUE(RunUntil([&] { return npc.CurrentStateType() == NPCStateType::Descend; }, 3.2));
  ASSERT_TRUE(RunUntil([&] { return npc.CurrentStateType() == NPCStateType::Idle; }, 10.5));
  EXPECT_NEAR(npc.GetTransform().Position().y, 0.05f, 0.1f);  // the descent's 10 s rule puts it home
}

// The ladder zone's top-out routine outlives nothing: a climber destroyed on its way over the top ends it.
TEST_F(NpcTest, ClimberDestroyedDuringItsTopOutEndsTheRoutineQuietly) {
  auto config = Climber(200);
  NPCStateMachine& npc = MakeNpc({3, 0.05f, -4}, config);
  ASSERT_TRUE(RunUntil([&] { return npc.ClimbController()->IsClimbing(); }, 10));
  npc.ClimbController()->SetSpeedMultiplier(6);
  ASSERT_TRUE(RunUntil([&] { return !npc.ClimbController()->IsClimbing(); }, 10));
  runtime->Destroy(npc.Owner());
  Wait(2);
  EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

TEST_F(NpcTest, MissingConfigurationFallsBackEverywhere) {
  NPCStateMachine& npc = MakeNpc({3, 0.05f, -4}, nullptr, "Lone");
  ASSERT_NE(npc.Config(), nullptr);
  EXPECT_EQ(npc.Config()->Name(), "DefaultNPCConfig_Lone");
  EXPECT_EQ(npc.MaxClimbHeight(), 50);
  npc.SetNPCConfig(engine::Ref<NPCConfig>());
  EXPECT_EQ(npc.Config(), nullptr);
  EXPECT_EQ(npc.MaxClimbHeight(), 15);
  EXPECT_EQ(npc.MovementBoundary(), 20);
  EXPECT_EQ(npc.IdleTime(), 3);
  // Every state runs without one.
  for (NPCStateType s : {NPCStateType::Wander, NPCStateType::Climb, NPCStateType::Talk, NPCStateType::Celebrate,
                         NPCStateType::Descend, NPCStateType::Idle}) {
    npc.ChangeState(s);
    Wait(0.5);
  }
  EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

TEST_F(NpcTest, InputFollowsTheStateAndKeepsTheMeasuredSpeedWhilePaused) {
  auto config = std::make_shared<NPCConfig>();
  config->moveSpeed = 4;
  NPCStateMachine& npc = MakeNpc({-10, 0.05f, -10}, config);
  auto* input = npc.GetComponent<NPCInputProvider>();
  Frames(1);
  npc.ChangeState(NPCStateType::Wander);
  npc.MoveToPosition({-10, 0.05f, -6});
  Wait(0.5);
  EXPECT_NEAR(input->CurrentSpeed(), 4, 0.2f);
  glm::vec2 move = input->GetMovementInput();
  EXPECT_NEAR(glm::length(move), 1, 0.05f);
  EXPECT_GT(move.y, 0.95f);  // toward +z in world axes
  EXPECT_EQ(input->GetClimbInput(), 0);

  runtime->GetTime().timeScale = 0;
  Frames(3);
  EXPECT_NEAR(input->CurrentSpeed(), 4, 0.2f) << "a paused frame measured 0/0";
  EXPECT_NEAR(glm::length(input->GetMovementInput()), 1, 0.05f);
  runtime->GetTime().timeScale = 1;

  npc.ChangeState(NPCStateType::Descend);
  EXPECT_EQ(input->GetClimbInput(), -1);  // though not on a ladder
  EXPECT_EQ(input->GetMovementInput(), glm::vec2(0));
  npc.ChangeState(NPCStateType::Climb);
  EXPECT_EQ(input->GetClimbInput(), 1);
  EXPECT_EQ(input->GetMovementInput(), glm::vec2(0));  // not climbing yet
}

TEST_F(NpcTest, TalkEndsAfterTwoSecondsAndCelebrateLeadsToDescendUnlessAlwaysClimbing) {
  auto config = std::make_shared<NPCConfig>();
  config->talkDuration = 10;  // not what ends a talk
  NPCStateMachine& npc = MakeNpc({3, 0.05f, -4}, config);
  Frames(1);
  npc.StartTalking();
  ASSERT_EQ(npc.CurrentStateType(), NPCStateType::Talk);
  Wait(1.9);
  EXPECT_EQ(npc.CurrentStateType(), NPCStateType::Talk);
  ASSERT_TRUE(RunUntil([&] { return npc.CurrentStateType() != NPCStateType::Talk; }, 0.3));
  EXPECT_EQ(npc.CurrentStateType(), NPCStateType::Idle);
  npc.StartTalking();  // within the 5 s cooldown
  EXPECT_NE(npc.CurrentStateType(), NPCStateType::Talk);

  for (bool always : {false, true}) {
    config->alwaysClimb = always;
    npc.ChangeState(NPCStateType::Celebrate);
    Wait(3.1);
    EXPECT_EQ(npc.CurrentStateType(), always ? NPCStateType::Wander : NPCStateType::Descend);
  }
}

}  // namespace game::test
