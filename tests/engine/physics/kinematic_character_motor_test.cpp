#include "engine/physics/kinematic_character_motor.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/kinematic_character_system.h"
#include "tests/engine/physics/physics_fixture.h"

namespace engine::test {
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
  int landings = 0, takeOffs = 0, movementHits = 0;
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
    if (Stable()) {
      const float strength = glm::length(move);
      v = strength > 0 ? motor->GetDirectionTangentToSurface(move, motor->GroundingStatus().GroundNormal) *
                             strength * speed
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
  void OnDiscreteCollisionDetected(Collider&) override { log.push_back("OnDiscreteCollision"); }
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
  const std::vector<std::string> expected = {
      "Before",         "IsColliderValid",           "ProcessHitStabilityReport", "OnGroundHit", "PostGrounding",
      "UpdateRotation", "UpdateVelocity",            "IsColliderValid",           "ProcessHitStabilityReport",
      "OnMovementHit",  "After"};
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

// Each case builds its own ground, far from the others, walks for a second and checks where the character got.
TEST_F(KinematicMotorTest, WalksFlatSlopesStepsAndWalls) {
  struct Case {
    const char* name;
    std::function<void(const glm::vec3& at)> build;
    glm::vec3 start;  // feet, relative to the case's place
    glm::vec3 move;
    glm::vec3 min, max;  // where the feet end, relative
    bool stableAtEnd;
    bool stableThroughout;
  };
  auto floor = [this](const glm::vec3& at) { Box("Floor", at + glm::vec3(0, -0.5f, 0), {20, 1, 20}); };
  const float tan30 = std::tan(glm::radians(30.f));
  const Case cases[] = {
      {"flat", floor, {0, 0.02f, 0}, {0, 0, 1}, {-0.01f, 0, 4.4f}, {0.01f, 0.03f, 4.6f}, true, true},
      {"up 30 degrees", [this](const glm::vec3& at) { Ramp(at, 30); }, {0, 0.02f, 0}, {0, 0, 1},
       {-0.01f, 3.7f * tan30, 3.7f}, {0.01f, 4.0f * tan30 + 0.05f, 4.0f}, true, true},
      {"into 70 degrees",
       [&, this](const glm::vec3& at) {
         floor(at);
         Ramp(at + glm::vec3(0, 0, 1), 70, 6);
       },
       {0, 0.02f, -1}, {0, 0, 1}, {-0.01f, 0, 0.6f}, {0.01f, 0.03f, 0.7f}, true, true},
      {"step up 0.3",
       [&, this](const glm::vec3& at) {
         floor(at);
         Box("Step", at + glm::vec3(0, 0.15f, 4), {4, 0.3f, 6});
       },
       {0, 0.02f, 0}, {0, 0, 1}, {-0.01f, 0.3f, 4.2f}, {0.01f, 0.33f, 4.6f}, true, true},
      {"step up 0.6 is too tall",
       [&, this](const glm::vec3& at) {
         floor(at);
         Box("Step", at + glm::vec3(0, 0.3f, 4), {4, 0.6f, 6});
       },
       {0, 0.02f, 0}, {0, 0, 1}, {-0.01f, 0, 0.45f}, {0.01f, 0.03f, 0.5f}, true, true},
      {"step down 0.3 keeps to the ground",
       [&, this](const glm::vec3& at) {
         floor(at);
         Box("Step", at + glm::vec3(0, 0.15f, -2), {4, 0.3f, 4});
       },
       {0, 0.32f, -1}, {0, 0, 1}, {-0.01f, 0, 3.3f}, {0.01f, 0.03f, 3.6f}, true, true},
      {"slides along a wall",
       [&, this](const glm::vec3& at) {
         floor(at);
         Box("Wall", at + glm::vec3(0, 1, 1.1f), {20, 2, 0.2f});
       },
       {0, 0.02f, 0}, glm::normalize(glm::vec3(1, 0, 1)), {3.1f, 0, 0.45f}, {3.3f, 0.03f, 0.5f}, true, true},
      {"on 70 degrees slides down", [this](const glm::vec3& at) { Ramp(at, 70, 30); },
       {0, 0.02f, 0}, {0, 0, 1}, {-0.01f, -100, -100}, {0.01f, -2, -0.5f}, false, false},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const glm::vec3 at(100.f * ++index, 0, 0);
    c.build(at);
    Walker walker;
    auto& motor = Motor(at + c.start, walker, c.name);
    Frames(5);  // settle on the ground
    walker.move = c.move;
    bool alwaysStable = true;
    for (int i = 0; i < 60; ++i) {
      Frames(1);
      alwaysStable = alwaysStable && motor.GroundingStatus().IsStableOnGround;
    }
    const glm::vec3 end = Feet(motor) - at;
    EXPECT_TRUE(glm::all(glm::greaterThanEqual(end, c.min)) && glm::all(glm::lessThanEqual(end, c.max)))
        << end.x << ", " << end.y << ", " << end.z;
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
    float minZ, maxZ;
  };
  const Case cases[] = {
      {"both walls hold", true, false, 0.4f, 0.5f},
      {"the first wall is let through", true, true, 2.4f, 2.5f},
      {"movement solving off passes everything", false, false, 4.4f, 4.6f},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const glm::vec3 at(100.f * ++index, 0, 0);
    Box("Floor", at + glm::vec3(0, -0.5f, 0), {20, 1, 20});
    auto& first = Box("First", at + glm::vec3(0, 1, 1.1f), {4, 2, 0.2f});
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

}  // namespace
}  // namespace engine::test
