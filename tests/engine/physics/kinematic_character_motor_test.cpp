#include "engine/physics/kinematic_character_motor.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/physics/kinematic_character_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/behaviour.h"
#include "tests/engine/physics/physics_fixture.h"

namespace engine::test {

// Counts what enters and leaves the trigger it sits on.
class ZoneCounter : public Behaviour {
 public:
  int enters = 0, exits = 0;

 protected:
  void OnTriggerEnter(Collider&) override { ++enters; }
  void OnTriggerExit(Collider&) override { ++exits; }
};

VANTER_TYPE(engine::test::ZoneCounter, "Test.MotorZoneCounter", engine::Behaviour);

namespace {

// A small controller at the game's scale: walks along the ground at `speed`, falls with `gravity` off it, jumps at
// `jumpSpeed`, and writes down what the motor asked it.
struct Walker : ICharacterController {
  KinematicCharacterMotor* motor = nullptr;
  glm::vec3 move{0};  // wanted direction times input strength
  float speed = 4.5f;
  glm::vec3 gravity{0, -30, 0};
  float jumpSpeed = 11;
  bool jumpRequested = false;
  bool ungroundOnJump = true;
  const Collider* passThrough = nullptr;
  std::optional<glm::vec3> velocity;  // when set, the velocity every step whatever the ground
  int landings = 0, takeOffs = 0, movementHits = 0;
  std::vector<const Collider*> overlapped;
  std::vector<std::string> log;

  bool Stable() const { return motor->GroundingStatus().IsStableOnGround; }

  void BeforeCharacterUpdate(float) override { log.push_back("Before"); }
  void PostGroundingUpdate(float) override {
    log.push_back("PostGrounding");
    const bool was = motor->LastGroundingStatus().IsStableOnGround;
    landings += Stable() && !was;
    takeOffs += !Stable() && was;
  }
  void UpdateRotation(glm::quat&, float) override { log.push_back("UpdateRotation"); }
  void UpdateVelocity(glm::vec3& v, float dt) override {
    log.push_back("UpdateVelocity");
    if (velocity) {
      v = *velocity;
    } else if (Stable()) {
      const float strength = glm::length(move);
      v = strength > 0
              ? motor->GetDirectionTangentToSurface(move, motor->GroundingStatus().GroundNormal) * strength * speed
              : glm::vec3(0);
    } else {
      v.x = move.x * speed;
      v.z = move.z * speed;
      v += gravity * dt;
    }
    if (jumpRequested && Stable()) {
      jumpRequested = false;
      if (ungroundOnJump) motor->ForceUnground();
      v.y = jumpSpeed;
    }
  }
  void AfterCharacterUpdate(float) override { log.push_back("After"); }
  bool IsColliderValidForCollisions(Collider& coll) override {
    log.push_back("IsColliderValid");
    return &coll != passThrough;
  }
  void OnGroundHit(Collider&, const glm::vec3&, const glm::vec3&, HitStabilityReport&) override {
    log.push_back("OnGroundHit");
  }
  void OnMovementHit(Collider&, const glm::vec3&, const glm::vec3&, HitStabilityReport&) override {
    log.push_back("OnMovementHit");
    ++movementHits;
  }
  void ProcessHitStabilityReport(Collider&, const glm::vec3&, const glm::vec3&, const glm::vec3&, const glm::quat&,
                                 HitStabilityReport&) override {
    log.push_back("ProcessHitStabilityReport");
  }
  void OnDiscreteCollisionDetected(Collider& coll) override {
    log.push_back("OnDiscreteCollision");
    overlapped.push_back(&coll);
  }
};

class KinematicMotorTest : public PhysicsTest {
 protected:
  /// A standard motor (radius 0.5, height 2, bottom at the origin) with `walker` as its controller.
  KinematicCharacterMotor& Motor(const glm::vec3& feet, Walker& walker, const std::string& name = "Character") {
    auto& motor = Object(name, feet).AddComponent<KinematicCharacterMotor>();
    motor.CharacterController = &walker;
    walker.motor = &motor;
    return motor;
  }
  /// A box tilted about the x axis so that its top rises `degrees` towards +z, its top face through `surface`.
  BoxCollider& Ramp(const glm::vec3& surface, float degrees, float length = 20) {
    const float a = glm::radians(degrees);
    const glm::vec3 normal(0, std::cos(a), -std::sin(a));
    auto& ramp = Box("Ramp", surface - 0.5f * normal, {length, 1, length});
    ramp.GetTransform().SetRotation(glm::angleAxis(-a, glm::vec3(1, 0, 0)));
    world->SyncTransforms();
    return ramp;
  }
  static glm::vec3 Feet(const KinematicCharacterMotor& motor) { return motor.TransientPosition(); }
};

TEST_F(KinematicMotorTest, OneStepCallsTheControllerInOrder) {
  Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  Box("Wall", {0, 1, 0.6f}, {4, 2, 0.2f});  // just ahead: the step's move meets it
  Walker walker;
  auto& motor = Motor({0, 0.02f, 0}, walker);
  Frames(10);
  ASSERT_TRUE(motor.GroundingStatus().IsStableOnGround);

  walker.log.clear();
  walker.move = {0, 0, 1};
  Frames(1);
  std::vector<std::string> calls;  // each run of one callback once
  for (const std::string& call : walker.log)
    if (calls.empty() || calls.back() != call) calls.push_back(call);
  const std::vector<std::string> expected = {"Before",
                                             "IsColliderValid",
                                             "ProcessHitStabilityReport",
                                             "OnGroundHit",
                                             "PostGrounding",
                                             "UpdateRotation",
                                             "UpdateVelocity",
                                             "IsColliderValid",
                                             "ProcessHitStabilityReport",
                                             "OnMovementHit",
                                             "After"};
  EXPECT_EQ(calls, expected);
}

TEST_F(KinematicMotorTest, StandingStillStaysGroundedAndStable) {
  Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  for (const float startHeight : {0.f, 0.02f, 0.3f}) {  // placed on, just above, and a little above the floor
    SCOPED_TRACE(startHeight);
    Walker walker;
    auto& motor = Motor({3, startHeight, 0}, walker);
    Frames(30);
    for (int i = 0; i < 120; ++i) {
      Frames(1);
      ASSERT_TRUE(motor.GroundingStatus().FoundAnyGround) << "frame " << i;
      ASSERT_TRUE(motor.GroundingStatus().IsStableOnGround) << "frame " << i;
    }
    EXPECT_GE(Feet(motor).y, 0);
    EXPECT_LE(Feet(motor).y, 0.03f);
    EXPECT_FLOAT_EQ(Feet(motor).x, 3);
    EXPECT_FLOAT_EQ(Feet(motor).z, 0);
    EXPECT_EQ(walker.takeOffs, 0);
    runtime->DestroyImmediate(motor.Owner());
  }
}

// Each case builds its own ground, far from the others, lets the character settle, walks for a second at 4.5 and
// checks how far it got from where it had settled.
TEST_F(KinematicMotorTest, WalksFlatSlopesStepsAndWalls) {
  struct Case {
    const char* name;
    std::function<void(const glm::vec3& at)> build;
    glm::vec3 start;  // feet, relative to the case's place
    glm::vec3 move;
    glm::vec3 min, max;  // the walk's displacement
    bool stableAtEnd;
    bool stableThroughout;
  };
  auto floor = [this](const glm::vec3& at) { Box("Floor", at + glm::vec3(0, -0.5f, 0), {20, 1, 20}); };
  // A floor with a block on it whose top is `height` up, from z = `from` to `from + 6`.
  auto block = [this, floor](float height, float from) {
    return [this, floor, height, from](const glm::vec3& at) {
      floor(at);
      Box("Block", at + glm::vec3(0, height / 2, from + 3), {4, height, 6});
    };
  };
  auto ramp = [this](float degrees) { return [this, degrees](const glm::vec3& at) { Ramp(at, degrees, 30); }; };
  // Up a slope the walk keeps its speed along it: 4.5 cos(a) across and 4.5 sin(a) up.
  auto across = [](float degrees) { return 4.5f * std::cos(glm::radians(degrees)); };
  auto up = [](float degrees) { return 4.5f * std::sin(glm::radians(degrees)); };
  const glm::vec3 z(0, 0, 1);
  const float e = 0.01f;  // the skin
  const Case cases[] = {
      {"flat", floor, {0, 0.02f, 0}, z, {-e, -e, 4.4f}, {e, e, 4.55f}, true, true},
      {"up 30 degrees",
       ramp(30),
       {0, 0.3f, 0},
       z,
       {-e, up(30) - 0.1f, across(30) - 0.1f},
       {e, up(30) + e, across(30) + e},
       true,
       true},
      {"up 55 degrees",
       ramp(55),
       {0, 0.5f, 0},
       z,
       {-e, up(55) - 0.1f, across(55) - 0.1f},
       {e, up(55) + e, across(55) + e},
       true,
       true},
      {"into 70 degrees",
       [&, this](const glm::vec3& at) {
         floor(at);
         Ramp(at + glm::vec3(0, 0, 1.5f), 70, 6);
       },
       {0, 0.02f, 0},
       z,
       {-e, -e, 1.1f},
       {e, e, 1.2f},
       true,
       true},  // the slope meets the capsule at z 1.15
      {"step up 0.3", block(0.3f, 1), {0, 0.02f, 0}, z, {-e, 0.3f - e, 4.2f}, {e, 0.3f + e, 4.55f}, true, true},
      {"step up 0.5, the tallest",
       block(0.5f, 1),
       {0, 0.02f, 0},
       z,
       {-e, 0.5f - e, 4.0f},
       {e, 0.5f + e, 4.55f},
       true,
       true},
      {"step up 0.6 is too tall", block(0.6f, 1), {0, 0.02f, 0}, z, {-e, -e, 0.45f}, {e, e, 0.5f}, true, true},
      {"step down 0.3 keeps to the ground",
       block(0.3f, -5),
       {0, 0.32f, 0},
       z,
       {-e, -0.3f - e, 4.2f},
       {e, -0.3f + e, 4.55f},
       true,
       true},
      {"off a ledge 1 high it falls",
       block(1, -5),
       {0, 1.02f, 0},
       z,
       {-e, -1 - e, 4.0f},
       {e, -1 + e, 4.55f},
       true,
       false},
      {"slides along a wall",
       [&, this](const glm::vec3& at) {
         floor(at);
         Box("Wall", at + glm::vec3(0, 1, 1.1f), {20, 2, 0.2f});
       },
       {0, 0.02f, 0},
       glm::normalize(glm::vec3(1, 0, 1)),
       {3.1f, -e, 0.45f},
       {3.2f, e, 0.5f},
       true,
       true},
      {"on 70 degrees slides down", ramp(70), {0, 1, 0}, z, {-e, -100, -100}, {e, -2, -0.5f}, false, false},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const glm::vec3 at(100.f * ++index, 0, 0);
    c.build(at);
    Walker walker;
    auto& motor = Motor(at + c.start, walker, c.name);
    Frames(20);  // settle on the ground
    const glm::vec3 settled = Feet(motor);
    walker.move = c.move;
    bool alwaysStable = true;
    for (int i = 0; i < 60; ++i) {
      Frames(1);
      alwaysStable = alwaysStable && motor.GroundingStatus().IsStableOnGround;
    }
    const glm::vec3 moved = Feet(motor) - settled;
    EXPECT_TRUE(glm::all(glm::greaterThanEqual(moved, c.min)) && glm::all(glm::lessThanEqual(moved, c.max)))
        << moved.x << ", " << moved.y << ", " << moved.z;
    EXPECT_EQ(motor.GroundingStatus().IsStableOnGround, c.stableAtEnd);
    if (c.stableThroughout) EXPECT_TRUE(alwaysStable);
  }
}

TEST_F(KinematicMotorTest, FallsAndLandsOnce) {
  Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  Walker walker;
  auto& motor = Motor({0, 3, 0}, walker);
  int landedAt = -1;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    if (landedAt < 0 && motor.GroundingStatus().IsStableOnGround) {
      landedAt = i;
      EXPECT_FALSE(motor.LastGroundingStatus().IsStableOnGround);
    }
  }
  // Three units under a gravity of 30 take 0.45 s.
  EXPECT_GE(landedAt, 24);
  EXPECT_LE(landedAt, 30);
  EXPECT_EQ(walker.landings, 1);
  EXPECT_TRUE(motor.LastGroundingStatus().IsStableOnGround);
  EXPECT_NEAR(Feet(motor).y, 0.02f, 0.011f);
  EXPECT_NEAR(motor.BaseVelocity().y, 0, 1e-4f);  // the landing took the fall out of the velocity
}

TEST_F(KinematicMotorTest, AJumpLeavesTheGroundOnlyWhenForcedOff) {
  Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  for (const bool unground : {true, false}) {
    SCOPED_TRACE(unground);
    Walker walker;
    walker.ungroundOnJump = unground;
    auto& motor = Motor({0, 0.02f, 0}, walker);
    Frames(5);
    walker.landings = 0;
    walker.jumpRequested = true;
    float top = 0;
    for (int i = 0; i < 120; ++i) {
      Frames(1);
      top = std::max(top, Feet(motor).y);
    }
    if (unground) {
      EXPECT_NEAR(top, 11.f * 11.f / 60.f, 0.2f);  // jump speed 11 against gravity 30: about two units
      EXPECT_EQ(walker.takeOffs, 1);
      EXPECT_EQ(walker.landings, 1);
    } else {
      EXPECT_LT(top, 0.03f);  // snapped to the ground
      EXPECT_EQ(walker.takeOffs, 0);
    }
    EXPECT_TRUE(motor.GroundingStatus().IsStableOnGround);
    runtime->DestroyImmediate(motor.Owner());
  }
}

TEST_F(KinematicMotorTest, PassesThroughWhatItIsToldTo) {
  struct Case {
    const char* name;
    bool solveMovement;
    bool passFirstWall;
    int firstWallLayer;
    float minZ, maxZ;
  };
  constexpr int kGhostLayer = 5;  // the character's layer 0 does not collide with it
  world->SetLayerCollision(0, kGhostLayer, false);
  const Case cases[] = {
      {"both walls hold", true, false, 0, 0.4f, 0.5f},
      {"the first wall is let through", true, true, 0, 2.4f, 2.5f},
      {"the first wall is on a layer it does not collide with", true, false, kGhostLayer, 2.4f, 2.5f},
      {"movement solving off passes everything", false, false, 0, 4.4f, 4.6f},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const glm::vec3 at(100.f * ++index, 0, 0);
    Box("Floor", at + glm::vec3(0, -0.5f, 0), {20, 1, 20});
    auto& first = Box("First", at + glm::vec3(0, 1, 1.1f), {4, 2, 0.2f}, c.firstWallLayer);
    Box("Second", at + glm::vec3(0, 1, 3.1f), {4, 2, 0.2f});
    Walker walker;
    if (c.passFirstWall) walker.passThrough = &first;
    auto& motor = Motor(at + glm::vec3(0, 0.02f, 0), walker);
    Frames(5);
    motor.SetMovementCollisionsSolvingActivation(c.solveMovement);
    walker.move = {0, 0, 1};
    Frames(60);
    EXPECT_GE(Feet(motor).z, c.minZ);
    EXPECT_LE(Feet(motor).z, c.maxZ);
    EXPECT_NEAR(Feet(motor).y, 0.02f, 0.011f);
  }
}

TEST_F(KinematicMotorTest, MoveCharacterGoesToThePointInTheNextStep) {
  Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  Box("Wall", {0, 1, 3.1f}, {4, 2, 0.2f});
  Walker walker;
  auto& motor = Motor({0, 0.02f, 0}, walker);
  Frames(5);
  const glm::vec3 start = Feet(motor);

  motor.MoveCharacter(start + glm::vec3(0.5f, 0, 1));
  EXPECT_EQ(Feet(motor), start);  // nothing moves before the step
  Frames(1);
  EXPECT_NEAR(glm::length(Feet(motor) - (start + glm::vec3(0.5f, 0, 1))), 0, 1e-3f);
  EXPECT_EQ(motor.BaseVelocity(), glm::vec3(0));

  motor.MoveCharacter(Feet(motor) + glm::vec3(0, 0, 5));  // through the wall: collision holds it
  Frames(1);
  EXPECT_NEAR(Feet(motor).z, 2.5f, 0.03f);
}

TEST_F(KinematicMotorTest, TheTransformShowsThePoseBetweenSteps) {
  Walker walker;  // no ground: flies at a steady speed
  walker.gravity = glm::vec3(0);
  walker.speed = 6;
  walker.move = {1, 0, 0};
  auto& motor = Motor({0, 10, 0}, walker);
  const Transform& transform = motor.GetTransform();
  const float perStep = 6.f / 60;
  auto shown = [&] { return transform.Position().x; };

  Frames(3, 1.0 / 120);  // frames at twice the step rate: every other frame takes a step, this one not
  EXPECT_NEAR(shown(), Feet(motor).x - 0.5f * perStep, 1e-4f);

  motor.SetPosition({10, 10, 0});  // bypassing: the transform jumps there
  EXPECT_EQ(transform.Position(), glm::vec3(10, 10, 0));
  Frames(1, 1.0 / 120);
  EXPECT_NEAR(shown(), 10, 1e-4f);

  const float before = shown();
  motor.SetPosition({20, 10, 0}, false);  // interpolated: the transform slides there
  EXPECT_EQ(shown(), before);
  Frames(1, 1.0 / 120);
  EXPECT_GT(shown(), before + 1);
  EXPECT_LT(shown(), 20);

  motor.SetInterpolate(false);
  Frames(1, 1.0 / 120);
  EXPECT_EQ(transform.Position(), Feet(motor));
}

TEST_F(KinematicMotorTest, ItsOwnCapsuleAndObjectNeverBlockIt) {
  Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  Walker walker;
  auto& motor = Motor({0, 0.02f, 0}, walker);
  // A solid box on a child, right in the way, moves with the character and never stops it.
  SceneObject& child = Active().CreateObject("Shield");
  child.SetParent(&motor.Owner(), false);
  child.GetTransform().SetLocalPosition({0, 1, 0.6f});
  child.AddComponent<BoxCollider>().SetSize({1, 1, 0.2f});
  walker.move = {0, 0, 1};
  Frames(60);
  EXPECT_GT(Feet(motor).z, 4.2f);
  EXPECT_EQ(walker.movementHits, 0);
}

TEST_F(KinematicMotorTest, OnALadderItMovesThroughEverythingAndKeepsItsGrounding) {
  Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  Box("Landing", {0, 3, 0}, {4, 0.2f, 4});
  Walker walker;
  auto& motor = Motor({0, 0.02f, 0}, walker);
  Frames(5);
  motor.SetMovementCollisionsSolvingActivation(false);
  motor.SetGroundSolvingActivation(false);
  motor.GroundingStatus().IsStableOnGround = false;  // what the climbing code decides stays decided
  walker.velocity = glm::vec3(0, 5, 0);
  Frames(60);
  EXPECT_NEAR(Feet(motor).y, 5.02f, 1e-3f);  // up through the landing
  EXPECT_FALSE(motor.GroundingStatus().IsStableOnGround);
  EXPECT_TRUE(motor.GroundingStatus().FoundAnyGround);

  motor.SetMovementCollisionsSolvingActivation(true);
  motor.SetGroundSolvingActivation(true);
  walker.velocity.reset();
  Frames(60);  // off the ladder above the landing: falls onto it
  EXPECT_NEAR(Feet(motor).y, 3.12f, 0.011f);
}

TEST_F(KinematicMotorTest, WithOnlyGroundSolvingAFallStillLands) {
  Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  Box("Wall", {0, 1, 3.1f}, {4, 2, 0.2f});
  Walker walker;  // a stopped character in the air: through walls, but down onto the floor
  auto& motor = Motor({0, 3, 0}, walker);
  motor.SetMovementCollisionsSolvingActivation(false);
  walker.move = {0, 0, 1};
  float lowest = 3;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    lowest = std::min(lowest, Feet(motor).y);
  }
  EXPECT_GE(lowest, 0);  // never into the floor
  EXPECT_GT(Feet(motor).z, 4);
  EXPECT_NEAR(Feet(motor).y, 0.02f, 0.011f);
  EXPECT_TRUE(motor.GroundingStatus().IsStableOnGround);
}

TEST_F(KinematicMotorTest, APlacementIntoAWallIsPushedOutAndReported) {
  Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  auto& wall = Box("Wall", {0, 1, 1}, {4, 2, 0.2f});
  Walker walker;
  auto& motor = Motor({0, 0.02f, 0}, walker);
  Frames(5);
  walker.overlapped.clear();
  motor.SetPosition({0, 0.02f, 0.7f});  // the capsule's front half inside the wall
  Frames(1);
  EXPECT_NEAR(Feet(motor).z, 0.38f, 0.02f);  // radius and skin clear of the wall's near face at 0.9
  ASSERT_EQ(walker.overlapped.size(), 1u);
  EXPECT_EQ(walker.overlapped[0], &wall);
}

TEST_F(KinematicMotorTest, TriggersSeeItPassWithoutStoppingIt) {
  Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  auto& zone = Box("Zone", {0, 1, 2}, {4, 2, 1}, 0, true).Owner().AddComponent<ZoneCounter>();
  Walker walker;
  auto& motor = Motor({0, 0.02f, 0}, walker);
  walker.move = {0, 0, 1};
  Frames(60);
  EXPECT_GT(Feet(motor).z, 4.2f);
  EXPECT_EQ(zone.enters, 1);
  EXPECT_EQ(zone.exits, 1);
  EXPECT_EQ(walker.movementHits, 0);
}

TEST_F(KinematicMotorTest, ARigidBodyOnTheObjectDoesNotMoveIt) {
  Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  Walker walker;
  auto& motor = Motor({0, 0.02f, 0}, walker);
  auto& body = motor.Owner().AddComponent<Rigidbody>();
  body.SetConstraints(kFreezeRotation);
  Frames(120);
  EXPECT_NEAR(motor.GetTransform().Position().y, 0.02f, 0.011f);
  EXPECT_TRUE(motor.GroundingStatus().IsStableOnGround);
  walker.jumpRequested = true;
  Frames(120);  // up and down again, with the body's gravity of no account
  EXPECT_EQ(walker.takeOffs, 1);
  EXPECT_NEAR(motor.GetTransform().Position().y, 0.02f, 0.011f);
  EXPECT_LT(glm::length(body.Velocity()), 1.f);
}

}  // namespace
}  // namespace engine::test
