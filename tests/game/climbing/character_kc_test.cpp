/*
 * Drives a CharacterKC through whole frames and checks its motion, its state and the switches it
 * leaves on its motor. Most tests use the fixture's own character: they feed input or force a
 * state, run frames, then read the motor's velocity, the feet position or the current state.
 * Leaving a ladder by any of the ways tried here must turn movement collisions back on, which
 * several tests check. Loops over cases reuse one character, so they put it back in place and in a
 * known state before the next case.
 */
#include "engine/content/content_loader.h"
#include "engine/content/data.h"
#include "engine/core/log.h"
#include "engine/math/math.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/transform.h"
#include "tests/game/climbing/kc_fixture.h"

namespace game::test {

using S = CharacterKC::State;

TEST_F(KCTest, WalksAtFullSpeedAlongTheCameraAndTurnsToFaceTheWay) {
  EXPECT_TRUE(kc->IsStableOnGround());
  Frames(30, {1, 0});
  EXPECT_NEAR(motor->BaseVelocity().x, 4.5f, 0.01f);
  EXPECT_NEAR(Feet().y, 0, 0.05f);
  EXPECT_GT(motor->CharacterForward().x, 0.9f);
  // No input: the character keeps its facing and stops.
  Frames(10);
  EXPECT_GT(motor->CharacterForward().x, 0.9f);
  EXPECT_NEAR(glm::length(motor->BaseVelocity()), 0, 0.01f);
}

TEST_F(KCTest, AJumpPressedShortlyBeforeLandingIsPerformedOnLandingAndAnOlderOneIsDropped) {
  // Drop three characters together: one measures the landing, two press jump 0.3 s and 0.7 s before it.
  engine::SceneObject& measure = MakeCharacter("Measure", {10, 30, 0});
  // The three start at the same height, so the frame count measured on the first one holds for the
  // other two.
  engine::SceneObject& early = MakeCharacter("Early", {20, 30, 0});
  engine::SceneObject& late = MakeCharacter("Late", {30, 30, 0});
  auto* probe = measure.GetComponent<engine::KinematicCharacterMotor>();
  int landing = 0;
  // Counts the frames until touchdown. The limit of 300 keeps a character that never lands from
  // hanging the test, and the assertion after the loop then fails.
  while (!probe->GroundingStatus().IsStableOnGround && landing < 300) {
    runtime->Frame(1.0 / 60.0);
    ++landing;
  }
  ASSERT_LT(landing, 300);
  ASSERT_GT(landing, 60);  // long enough for the take-off grace to be over before anyone presses

  struct Case {
    engine::SceneObject* who;
    // At 60 frames a second, 18 frames are the 0.3 s press and 42 frames the 0.7 s one.
    int framesBefore;
    bool jumps;
  };
  for (Case c : {Case{&early, 18, true}, Case{&late, 42, false}}) {
    SCOPED_TRACE(c.framesBefore);
    // This character already fell during the measurement, so it goes back to the starting height.
    // Transform and motor are both moved and the speed is cleared; otherwise the fall would not
    // take the measured number of frames.
    c.who->GetTransform().SetPosition({c.who->GetTransform().Position().x, 30, 0});
    auto* m = c.who->GetComponent<engine::KinematicCharacterMotor>();
    auto* controller = c.who->GetComponent<CharacterKC>();
    m->SetPosition({c.who->GetTransform().Position().x, 30, 0});
    m->SetBaseVelocity(glm::vec3(0));
    bool rose = false;
    for (int frame = 0; frame < landing + 30; ++frame) {
      // If the landing took 90 frames, the 18-frame press would go in at frame 72.
      if (frame == landing - c.framesBefore) {
        CharacterKCInputPlayer press;
        press.jumpDown = true;
        controller->SetInputs(press);
      }
      runtime->Frame(1.0 / 60.0);
      // A falling character has a negative y velocity, so more than 5 upward can only be the jump.
      // Watching starts two frames early in case touchdown comes slightly sooner than measured.
      if (frame >= landing - 2 && m->BaseVelocity().y > 5) rose = true;
    }
    EXPECT_EQ(rose, c.jumps);
  }
}

TEST_F(KCTest, AJumpIsAllowedShortlyAfterWalkingOffALedgeOnceAndNotAgainInTheAir) {
  engine::SceneObject& ledger = MakeCharacter("Ledger", {40, 5, 0});
  // The shelf's top is at 4.5 + 0.5 = 5, the height of the character's feet, and its edge is 1
  // away along z, so walking forward soon leaves it.
  Box("Shelf", {40, 4.5f, 0}, {2, 1, 2});
  auto* m = ledger.GetComponent<engine::KinematicCharacterMotor>();
  auto* controller = ledger.GetComponent<CharacterKC>();
  auto step = [&](glm::vec2 stick, bool jump) {
    CharacterKCInputPlayer input;
    input.moveAxisRight = stick.x;
    input.moveAxisForward = stick.y;
    input.jumpDown = jump;
    controller->SetInputs(input);
    runtime->Frame(1.0 / 60.0);
  };
  for (int i = 0; i < 30; ++i) step({0, 0}, false);
  ASSERT_TRUE(m->GroundingStatus().IsStableOnGround);
  // Stops the walk after 120 frames if the character never leaves the shelf; the assertion below
  // then reports it.
  int guard = 0;
  while (m->GroundingStatus().IsStableOnGround && guard++ < 120) step({0, 1}, false);
  ASSERT_FALSE(m->GroundingStatus().IsStableOnGround);
  for (int i = 0; i < 12; ++i) step({0, 0}, false);  // 0.2 s in the air
  // It must already be falling, so that the rise after the press can only come from the jump.
  ASSERT_LT(m->BaseVelocity().y, 0);
  step({0, 0}, true);
  EXPECT_GT(m->BaseVelocity().y, 10);
  EXPECT_EQ(controller->StateCurrent(), S::Jumping);
  for (int i = 0; i < 20; ++i) step({0, 0}, false);
  // Gravity alone makes the velocity smaller from one frame to the next, so a lower value after
  // the second press shows that no new jump was applied.
  float before = m->BaseVelocity().y;
  step({0, 0}, true);
  EXPECT_LT(m->BaseVelocity().y, before);  // the second request waits for ground
}

TEST_F(KCTest, FacingAndUprightFollowTheAuthoredOrientationMethods) {
  // Each character falls from high up with the camera looking along +x, no stick, and gravity pulling down and
  // toward -x, so facing and up show which method turned them.
  struct Case {
    const char* method;
    const char* bonus;
    glm::vec3 forward;
    glm::vec3 up;
  };
  // The authored gravity is (-30, -30, 0), so its opposite is (1, 1, 0) normalized, halfway
  // between +x and up.
  const glm::vec3 againstGravity = glm::normalize(glm::vec3(1, 1, 0));
  int n = 0;
  for (Case c :
       {Case{"TowardsCamera", "None", {1, 0, 0}, {0, 1, 0}}, Case{"TowardsMovement", "None", {0, 0, 1}, {0, 1, 0}},
        Case{"TowardsMovement", "TowardsGravity", {0, 0, 1}, againstGravity},
        Case{"TowardsMovement", "TowardsGroundSlopeAndGravity", {0, 0, 1}, againstGravity}}) {
    SCOPED_TRACE(std::string(c.method) + " " + c.bonus);
    ++n;
    // The characters stand 20 apart and start at 200. In 40 frames, two thirds of a second, a pull
    // of 30 moves them less than 7 along each axis, so they meet neither the ground nor each
    // other.
    std::string yaml = "name: Turner" + std::to_string(n) + "\nposition: [" + std::to_string(20 * n) +
                       ", 200, 0]\ncomponents:\n  - {type: Engine.KinematicCharacterMotor}\n"
                       "  - {type: Game.CharacterKC, _motor: ., _orientationMethod: " +
                       c.method + ", _orientationBonusMethod: " + c.bonus + ", _gravity: [-30, -30, 0]}\n";
    engine::SceneObject& o = engine::ContentLoader::Build(engine::Data::FromYaml(yaml, "test"), Active(), nullptr);
    auto* turner = o.GetComponent<CharacterKC>();
    auto* m = o.GetComponent<engine::KinematicCharacterMotor>();
    CharacterKCInputPlayer input;
    // A quarter turn about y takes +z to +x. TowardsCamera must follow it, while TowardsMovement
    // keeps +z because the stick is at rest.
    input.cameraRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    for (int i = 0; i < 40; ++i) {
      turner->SetInputs(input);
      runtime->Frame(1.0 / 60.0);
    }
    ASSERT_FALSE(m->GroundingStatus().FoundAnyGround);
    EXPECT_GT(glm::dot(m->CharacterUp(), c.up), 0.99f);
    // Only the direction within the plane across the up axis is compared, so the tilt is left to
    // the check above. A dot product over 0.99 allows about 8 degrees of error.
    EXPECT_GT(glm::dot(glm::normalize(engine::ProjectOnPlane(m->CharacterForward(), m->CharacterUp())), c.forward),
              0.99f);
  }
}

TEST_F(KCTest, SettingDefaultAgainRunsItsEntryAgain) {
  ASSERT_EQ(State(), S::Default);
  // Both switches are turned off by hand while the state is already Default. A state machine that
  // ignored a change to the same state would leave them off.
  motor->SetMovementCollisionsSolvingActivation(false);
  motor->SetGroundSolvingActivation(false);
  kc->StateMachine().CurrentState(S::Default);
  EXPECT_TRUE(motor->MovementCollisionsSolving());
  EXPECT_TRUE(motor->GroundSolving());
}

TEST_F(KCTest, AWorldMoveVectorIsTakenAsGivenWithoutTheCameraOrALengthLimit) {
  kc->UseWorldMoveInputVector(true);
  CharacterKCInputPlayer input;
  input.moveAxisRight = 1;
  input.moveAxisForward = 1;
  input.cameraRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));  // ignored
  for (int i = 0; i < 20; ++i) {
    kc->SetInputs(input);
    runtime->Frame(1.0 / 60.0);
  }
  glm::vec3 v = motor->BaseVelocity();
  // The vector (1, 1) gives 4.5 on each axis, about 6.4 in all. Limited to length 1 it would give
  // only about 3.2 on each.
  EXPECT_NEAR(v.x, 4.5f, 0.01f);
  EXPECT_NEAR(v.z, 4.5f, 0.01f);
}

TEST_F(KCTest, AStoppedCharacterFallsStraightDownInTheAirAndStandsFrozenOnTheGround) {
  engine::Rigidbody& body = hero->AddComponent<engine::Rigidbody>();
  body.SetKinematic(true);
  Frames(10, {0, 1});
  kc->Stop();
  Frames(10, {0, 1});
  EXPECT_EQ(State(), S::Stop);
  EXPECT_EQ(motor->BaseVelocity(), glm::vec3(0));
  EXPECT_EQ(body.Constraints(), engine::kFreezeAll);

  // Lifted off the floor with the stick held diagonally: x and z must stay exactly 0 while gravity
  // still builds up a fall.
  motor->SetPosition({0, 10, 0});
  Frames(20, {1, 1});
  EXPECT_EQ(motor->BaseVelocity().x, 0);
  EXPECT_EQ(motor->BaseVelocity().z, 0);
  EXPECT_LT(motor->BaseVelocity().y, -5);
  EXPECT_EQ(State(), S::Stop);

  kc->Unstop();
  EXPECT_EQ(State(), S::Default);
  EXPECT_EQ(body.Constraints(), engine::kFreezeRotation);
}

TEST_F(KCTest, AddedVelocityIsRefusedWhileCrouchingClimbingOrFlying) {
  struct Case {
    S state;
    bool added;
  };
  for (Case c : {Case{S::Default, true}, Case{S::Jumping, true}, Case{S::Crouching, false},
                 Case{S::ClimbingLadder, false}, Case{S::Jetpack, false}}) {
    SCOPED_TRACE(static_cast<int>(c.state));
    kc->StateMachine().CurrentState(c.state);
    kc->AddVelocity({0, 0, 20});
    // The state returns to Default before the frame runs, so the check shows whether AddVelocity
    // accepted the push in the tested state, not how that state would have moved the character.
    kc->StateMachine().CurrentState(S::Default);
    Frame();
    EXPECT_EQ(motor->BaseVelocity().z > 10, c.added);
    motor->SetPosition({0, 0, 0});
    Frames(5);
  }
}

// ---- Ladders ----

TEST_F(KCTest, WalkingAtALadderWithinAQuarterTurnOfItStartsAClimb) {
  MakeLadder({0, 0, 1.0f}, 5);
  Frames(2);
  struct Case {
    float degrees;
    bool climbs;
  };
  for (Case c : {Case{80, true}, Case{100, false}}) {
    SCOPED_TRACE(c.degrees);
    // The case before may have left the character on the ladder, and a climb already under way
    // would hide whether this one starts.
    kc->StateMachine().CurrentState(S::Default);
    motor->SetPositionAndRotation({0, 0, 0.35f}, glm::quat(1, 0, 0, 0));
    Frames(2);
    // The ladder lies toward +z. At 80 degrees the stick is about (0.98, 0.17), still slightly
    // toward it; at 100 degrees it is (0.98, -0.17), slightly away.
    float r = glm::radians(c.degrees);
    Frame({std::sin(r), std::cos(r)});
    EXPECT_EQ(State() == S::ClimbingLadder, c.climbs);
  }
}

TEST_F(KCTest, ClimbingRisesWithTheStickAndLeavesOverTheTop) {
  // The platform's top is at 4.5 + 0.5 = 5 and its front edge at 2 - 1.1 = 0.9, so the height and
  // depth checked at the end place the character up on it.
  Box("Top", {0, 4.5f, 2}, {2, 1, 2.2f});
  MakeLadder({0, 0, 1.0f}, 5);
  Frames(2);
  MountLadder();
  EXPECT_FALSE(motor->MovementCollisionsSolving());
  float y = Feet().y;
  Frames(10);
  EXPECT_NEAR(Feet().y, y, 0.01f);  // no stick: it hangs on
  ASSERT_TRUE(RunUntil([&] { return State() == S::Default; }, 5, {0, 1}));
  EXPECT_GT(Feet().y, 4.9f);
  EXPECT_GT(Feet().z, 0.85f);
  EXPECT_TRUE(motor->MovementCollisionsSolving());
}

TEST_F(KCTest, JumpingOffALadderPushesBackAtWalkingSpeedNotUp) {
  MakeLadder({0, 0, 1.0f}, 5);
  Frames(2);
  MountLadder();
  Frame({0, 0}, true);
  EXPECT_EQ(State(), S::Default);
  // The ladder is toward +z, so the push away from it is negative and equals the walking speed of
  // 4.5.
  EXPECT_NEAR(motor->BaseVelocity().z, -4.5f, 0.01f);
  EXPECT_NEAR(motor->BaseVelocity().y, 0, 0.01f);
  EXPECT_TRUE(motor->MovementCollisionsSolving());
}

TEST_F(KCTest, ALadderDestroyedMidClimbLetsTheCharacterFall) {
  Ladder& ladder = MakeLadder({0, 0, 1.0f}, 5);
  Frames(2);
  MountLadder();
  // Cleared just before the ladder goes, so an error counted below was logged after this point.
  engine::Log::ResetCounts();
  runtime->Destroy(ladder.Owner());
  Frames(3, {0, 1});
  EXPECT_EQ(State(), S::Default);
  EXPECT_EQ(engine::Log::ErrorCount(), 0);
  EXPECT_TRUE(motor->MovementCollisionsSolving());
  EXPECT_TRUE(RunUntil([&] { return kc->IsStableOnGround(); }, 3));
}

TEST_F(KCTest, LeavingALadderIntoJetpackOrCrouchCollidesAgain) {
  MakeLadder({0, 0, 1.0f}, 5);
  Frames(2);
  // Flying off the ladder.
  MountLadder();
  Frame({0, 0}, false, true);
  EXPECT_EQ(State(), S::Jetpack);
  EXPECT_TRUE(motor->MovementCollisionsSolving());
  EXPECT_TRUE(motor->GroundSolving());

  // A crouch asked for in the step that finds the ladder.
  kc->StateMachine().CurrentState(S::Default);
  motor->SetPositionAndRotation({0, 0, 0.35f}, glm::quat(1, 0, 0, 0));
  Frames(30);
  // Stick and crouch arrive in the same frame. The crouch must win, and neither switch may stay
  // off, or the character would sink through the floor in the frames that follow.
  Frame({0, 1}, false, false, true);
  EXPECT_EQ(State(), S::Crouching);
  EXPECT_TRUE(motor->MovementCollisionsSolving());
  EXPECT_TRUE(motor->GroundSolving());
  Frames(30);
  EXPECT_NEAR(Feet().y, 0, 0.05f);  // still on the floor, not through it
}

TEST_F(KCTest, ACrouchedCharacterClimbsSmallAndStandsUpWhenTheClimbEnds) {
  MakeLadder({0, 0, 1.0f}, 5);
  // Crouches away from the ladder first, so that the climb begins from an established crouch.
  motor->SetPosition({0, 0, -2});
  Frame({0, 0}, false, false, true);
  Frames(2);
  ASSERT_EQ(State(), S::Crouching);
  MountLadder();
  // The capsule keeps its crouched height of 1.32 on the ladder; the full height of 2 returns only
  // with Default.
  EXPECT_NEAR(motor->CapsuleHeight(), 1.32f, 0.001f);
  Frame({0, 0}, true);
  EXPECT_EQ(State(), S::Default);
  EXPECT_FLOAT_EQ(motor->CapsuleHeight(), 2);
}

// ---- Ledges ----

TEST_F(KCTest, ALedgeTopWithinReachOfTheGripIsClimbedAndAHigherOneIsNot) {
  kc->ClimbUpSettings().DetectLayer = engine::LayerBit(kLedgeLayer);
  float reach = kc->ClimbUpSettings().DetectClimbPoint().y;
  struct Case {
    float above;
    bool climbs;
  };
  // The two cases sit 0.01 apart, on either side of the greatest height above the grip point that
  // can still be climbed.
  for (Case c : {Case{0.3f, true}, Case{0.31f, false}}) {
    SCOPED_TRACE(c.above);
    float top = reach + c.above;
    // Centred at half its height, the box stands on y = 0 with its upper face at top. Its front
    // face is at 1.05 - 0.5 = 0.55, so a z beyond 0.55 afterwards means the feet are on the ledge.
    engine::BoxCollider& ledge = Box("Ledge", {0, top / 2, 1.05f}, {2, top, 1}, kLedgeLayer);
    kc->StateMachine().CurrentState(S::Jumping);  // the ledge test runs as a jump starts
    // No frame runs in between: entering Jumping is itself what turns into ClimbUp.
    EXPECT_EQ(State() == S::ClimbUp, c.climbs);
    if (c.climbs) {
      EXPECT_TRUE(RunUntil([&] { return State() == S::Default; }, 3));
      EXPECT_NEAR(Feet().y, top, 0.05f);
      EXPECT_GT(Feet().z, 0.55f);
      EXPECT_FALSE(kc->EnabledPostGroundingUpdate());  // landings count again a moment later
      Frames(15);
      EXPECT_TRUE(kc->EnabledPostGroundingUpdate());
    }
    // The ledge has to go before the next case, or the character would find the lower one again.
    runtime->Destroy(ledge.Owner());
    kc->StateMachine().CurrentState(S::Default);
    motor->SetPositionAndRotation({0, 0, 0}, glm::quat(1, 0, 0, 0));
    Frames(5);
  }
}

TEST_F(KCTest, ALedgeThatVanishesMidClimbStillEndsTheClimb) {
  kc->ClimbUpSettings().DetectLayer = engine::LayerBit(kLedgeLayer);
  float top = kc->ClimbUpSettings().DetectClimbPoint().y;
  engine::BoxCollider& ledge = Box("Ledge", {0, top / 2, 1.05f}, {2, top, 1}, kLedgeLayer);
  kc->StateMachine().CurrentState(S::Jumping);
  ASSERT_EQ(State(), S::ClimbUp);
  Frames(2);
  runtime->Destroy(ledge.Owner());
  // Waits for both conditions, since landings are switched back on some time after the state has
  // returned to Default.
  EXPECT_TRUE(RunUntil([&] { return State() == S::Default && kc->EnabledPostGroundingUpdate(); }, 3));
}

TEST_F(KCTest, ACharacterStoppedDuringAClimbUpStaysStoppedWhenTheClimbEnds) {
  kc->ClimbUpSettings().DetectLayer = engine::LayerBit(kLedgeLayer);
  float top = kc->ClimbUpSettings().DetectClimbPoint().y;
  Box("Ledge", {0, top / 2, 1.05f}, {2, top, 1}, kLedgeLayer);
  kc->StateMachine().CurrentState(S::Jumping);
  ASSERT_EQ(State(), S::ClimbUp);
  Frames(2);
  kc->Stop();  // a victory reached on the way up
  // The state is already Stop and cannot show when the climb is over, so the wait is on landings
  // being counted again.
  EXPECT_TRUE(RunUntil([&] { return kc->EnabledPostGroundingUpdate(); }, 3));
  EXPECT_EQ(State(), S::Stop);
  kc->Unstop();
  EXPECT_EQ(State(), S::Default);
}

// ---- Jetpack ----

TEST_F(KCTest, TheJetpackLiftsOnlyWithFuelAndBurnsItInThreeSeconds) {
  struct Case {
    float fuel;
    bool rises;
  };
  for (Case c : {Case{0, false}, Case{1, true}}) {
    SCOPED_TRACE(c.fuel);
    motor->SetPosition({0, 10, 0});
    motor->SetBaseVelocity(glm::vec3(0));
    kc->JetPackFuel = c.fuel;
    for (int i = 0; i < 30; ++i) Frame({0, 0}, false, true);
    // Holding the button enters the state even with an empty tank; only the lift depends on fuel.
    EXPECT_EQ(State(), S::Jetpack);
    EXPECT_EQ(Feet().y > 10, c.rises);
    // 30 frames are half a second of a three-second tank, so 0.5 / 3 = 0.17 is burnt and about
    // 0.83 remains.
    if (c.rises) EXPECT_NEAR(kc->JetPackFuel, 1 - 0.5f / 3, 0.01f);
    Frames(1);
    EXPECT_NE(State(), S::Jetpack);
    RunUntil([&] { return kc->IsStableOnGround(); }, 5);
  }
}

TEST_F(KCTest, AJetpackHeldWhenTheCharacterIsStoppedDoesNotFlyItOn) {
  kc->JetPackFuel = 1;
  for (int i = 0; i < 10; ++i) Frame({0, 0}, false, true);
  ASSERT_EQ(State(), S::Jetpack);
  kc->Stop();  // a victory reached in flight, the jetpack still held
  float height = Feet().y;
  // The button stays down throughout, so the loss of height shows that Stop overrides the input.
  for (int i = 0; i < 10; ++i) Frame({0, 0}, false, true);
  EXPECT_EQ(State(), S::Stop);
  EXPECT_LT(Feet().y, height);
  kc->Unstop();
  Frame({0, 0}, false, true);
  EXPECT_EQ(State(), S::Jetpack);  // held on after the stop, it flies again
}

TEST_F(KCTest, FuelRefillsOnlyInDefaultOnTheGround) {
  struct Case {
    S state;
    float after;
  };
  for (Case c : {Case{S::Default, 1}, Case{S::Crouching, 0.25f}}) {
    SCOPED_TRACE(static_cast<int>(c.state));
    kc->JetPackFuel = 0.25f;
    kc->StateMachine().CurrentState(c.state);
    Frames(120);
    // Confirms that the character stayed in the tested state for the whole wait, so the fuel
    // reading belongs to that state alone.
    EXPECT_EQ(State(), c.state);
    EXPECT_FLOAT_EQ(kc->JetPackFuel, c.after);
  }
  kc->StateMachine().CurrentState(S::Default);
  MakeLadder({0, 0, 1.0f}, 5);
  Frames(2);
  MountLadder();
  kc->JetPackFuel = 0.25f;
  Frames(120);
  EXPECT_EQ(State(), S::ClimbingLadder);
  EXPECT_FLOAT_EQ(kc->JetPackFuel, 0.25f);
}

TEST_F(KCTest, ADashFadesOutOverItsDurationAndScalingSizesTheAuthoredCapsule) {
  Frames(20, {0, 1});
  kc->DashByJoystick(10, 0.5f);
  Frame({0, 1});
  // One frame into the dash more than half of the added 10 must remain on top of the walking speed
  // of 4.5. The 40 frames after it outlast the 0.5 s, leaving only the walk.
  EXPECT_GT(motor->BaseVelocity().z, 4.5f + 5);
  Frames(40, {0, 1});
  EXPECT_NEAR(motor->BaseVelocity().z, 4.5f, 0.01f);

  kc->ScaleTo(2);
  EXPECT_FLOAT_EQ(motor->CapsuleRadius(), 1);
  EXPECT_FLOAT_EQ(motor->CapsuleHeight(), 4);
  EXPECT_FLOAT_EQ(motor->CapsuleYOffset(), 2);
  // Scaling starts from the authored size, not the current one: 1 brings the height from 4 back to
  // 2, where multiplying the current height would leave it at 4.
  kc->ScaleTo(1);
  EXPECT_FLOAT_EQ(motor->CapsuleHeight(), 2);
}

TEST_F(KCTest, AComputerRunnersFalseJumpWithdrawsItsPendingRequest) {
  motor->SetPosition({0, 10, 0});
  Frames(36);  // past the take-off grace, still in the air
  ASSERT_FALSE(kc->IsStableOnGround());
  CharacterKCInputAI ai;
  ai.jump = true;
  kc->SetInputs(ai);
  // Both calls come before the next frame, so the request is taken back while still waiting for
  // ground. Left pending, it could fire on landing.
  ai.jump = false;
  kc->SetInputs(ai);
  ASSERT_TRUE(RunUntil([&] { return kc->IsStableOnGround(); }, 2));
  Frames(3);
  EXPECT_LT(motor->BaseVelocity().y, 1);
  // The same input, left standing on the ground, does jump. This shows that the quiet landing
  // above came from the withdrawal and not from a jump input that has no effect.
  ai.jump = true;
  kc->SetInputs(ai);
  Frames(2);
  EXPECT_GT(motor->BaseVelocity().y, 5);
}

}  // namespace game::test
