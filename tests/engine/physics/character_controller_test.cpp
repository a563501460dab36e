#include <gtest/gtest.h>

#include "tests/engine/physics/physics_fixture.h"

namespace engine::test {

class CharacterControllerTest : public PhysicsTest {
 protected:
  static constexpr float kGravityStep = -0.2f;  // a frame's fall while standing
  // The capsule rests a skin (plus Bullet's contact tolerance) above what it stands on.
  static constexpr float kMaxRestGap = 0.02f + 0.003f;

  /// Walks `frames` times by `step` plus a frame of gravity.
  void Walk(CharacterController& c, const glm::vec3& step, int frames) {
    for (int i = 0; i < frames; ++i) c.Move(step + glm::vec3(0, kGravityStep, 0));
  }
  glm::vec3 Feet(const CharacterController& c) const { return c.GetTransform().Position(); }
};

TEST_F(CharacterControllerTest, GroundedMeansTheLastMoveWasBlockedFromBelow) {
  Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  auto& c = Controller({0, 0.5f, 0});
  EXPECT_FALSE(c.IsGrounded());
  c.Move({0, -1, 0});
  EXPECT_TRUE(c.IsGrounded());
  EXPECT_TRUE(HasFlag(c.Flags(), CollisionFlags::Below));
  EXPECT_GE(Gap(c, 0), 0);
  EXPECT_LE(Gap(c, 0), kMaxRestGap);

  c.Move({0, 0, 0});  // a paused game keeps calling Move(0)
  EXPECT_TRUE(c.IsGrounded());
  c.Move({0, -1e-4f, 0});  // resting: even a tiny push down is blocked
  EXPECT_TRUE(c.IsGrounded());
  c.Move({0, 1e-3f, 0});  // any upward move clears it
  EXPECT_FALSE(c.IsGrounded());
  c.Move({0, 0, 0});
  EXPECT_FALSE(c.IsGrounded());
  c.Move({0.1f, 0, 0});  // level move: nothing below was hit
  EXPECT_FALSE(c.IsGrounded());
  c.Move({0, 1, 0});
  c.Move({0, -1e-4f, 0});  // the top of a jump: barely falling, far from the floor
  EXPECT_FALSE(c.IsGrounded());
}

TEST_F(CharacterControllerTest, FastFallsStopOnThinFloors) {
  struct Case {
    float perFrame;
    float thickness;
  };
  for (const Case& fall : {Case{25, 0.02f}, Case{25, 0.5f}, Case{60, 0.05f}, Case{11, 0.01f}}) {
    SCOPED_TRACE(testing::Message() << fall.perFrame << " per frame onto " << fall.thickness);
    auto& floor = Box("Thin", {0, -fall.thickness / 2, 0}, {4, fall.thickness, 4});
    auto& c = Controller({0.3f, 200, -0.2f});
    for (int i = 0; i < 40 && !c.IsGrounded(); ++i) c.Move({0, -fall.perFrame, 0});
    EXPECT_TRUE(c.IsGrounded());
    EXPECT_GE(Gap(c, 0), 0);
    EXPECT_LE(Gap(c, 0), kMaxRestGap);
    EXPECT_NEAR(Feet(c).x, 0.3f, 1e-5f);  // a vertical fall does not drift
    runtime->DestroyImmediate(floor.Owner());
    runtime->DestroyImmediate(c.Owner());
  }
}

TEST_F(CharacterControllerTest, StaysGroundedEveryFrameAcrossFloorTiles) {
  // Tiles of two thicknesses with coplanar tops, walked over diagonally with a motor's small pressing velocity.
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j) {
      const float thickness = (i + j) % 2 ? 1 : 0.3f;
      Box("Tile", {2.f * i, -thickness / 2, 2.f * j}, {2, thickness, 2});
    }
  auto& c = Controller({0, 0.01f, 0});
  c.Move({0, -0.1f, 0});
  constexpr float kPress = -2.f / 60;  // what a grounded motor keeps pushing down with
  for (int i = 0; i < 130; ++i) {
    c.Move({0.07f, kPress, 0.06f});
    ASSERT_TRUE(c.IsGrounded()) << "frame " << i;
    ASSERT_NEAR(Gap(c, 0), 0.02f, 0.003f) << "frame " << i;
  }
  EXPECT_NEAR(Feet(c).x, 0.07f * 130, 1e-3f);
}

TEST_F(CharacterControllerTest, NoFallSpeedCap) {
  auto& c = Controller({0, 1000, 0});
  c.Move({0, -300, 0});
  EXPECT_FLOAT_EQ(Feet(c).y, 700);
  EXPECT_FALSE(c.IsGrounded());
}

// A wall of five boxes along z (face at x = 1), so the capsule crosses seams as it slides.
TEST_F(CharacterControllerTest, SlidingAlongAWallKeepsSpeedAndDoesNotSnag) {
  Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
  for (int i = 0; i < 5; ++i) Box("Wall" + std::to_string(i), {1.5f, 2, -8.f + 4 * i}, {1, 4, 4});
  auto& c = Controller({0.4f, 0.01f, -9});
  Walk(c, {0.05f, 0, 0}, 10);  // lean on the wall
  const float restX = Feet(c).x;
  EXPECT_NEAR(restX, 1 - 0.5f - 0.02f, 0.003f);
  for (int i = 0; i < 150; ++i) {
    const float z = Feet(c).z;
    c.Move({0.02f, kGravityStep, 0.1f});  // pressing into the wall while walking along it
    ASSERT_NEAR(Feet(c).z - z, 0.1f, 1e-4f) << "frame " << i;
    ASSERT_NEAR(Feet(c).x, restX, 1e-3f) << "frame " << i;
    ASSERT_TRUE(c.IsGrounded());
  }
  EXPECT_TRUE(HasFlag(c.Flags(), CollisionFlags::Sides));
}

TEST_F(CharacterControllerTest, ClimbingBesideATowerFaceNeitherSnagsNorDrifts) {
  // The tower face: stacked boxes with seams every 2 units.
  for (int i = 0; i < 10; ++i) Box("Tower" + std::to_string(i), {0, 1.f + 2 * i, 2}, {4, 2, 2});
  auto& c = Controller({0, 0.5f, 0});
  c.Move({0, 0, 1});  // against the face
  const glm::vec3 start = Feet(c);
  EXPECT_NEAR(start.z, 1 - 0.5f - 0.02f, 0.003f);
  for (int i = 0; i < 80; ++i) c.Move({0, 0.2f, 0});
  EXPECT_NEAR(Feet(c).y - start.y, 16, 1e-3f);
  EXPECT_EQ(Feet(c).x, start.x);
  EXPECT_EQ(Feet(c).z, start.z);
  for (int i = 0; i < 40; ++i) c.Move({0, -0.3f, 0});
  EXPECT_EQ(Feet(c).z, start.z);
}

TEST_F(CharacterControllerTest, StepsUpToTheStepOffsetAreClimbed) {
  struct Case {
    float height;
    bool climbs;
  };
  for (const Case& step : {Case{0.1f, true}, Case{0.25f, true}, Case{0.29f, true}, Case{0.4f, false}}) {
    SCOPED_TRACE(testing::Message() << "step " << step.height);
    auto& floor = Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    auto& block = Box("Step", {0, step.height / 2, 3}, {4, step.height, 2});
    auto& c = Controller({0, 0.01f, 0});
    c.Move({0, -0.1f, 0});
    Walk(c, {0, 0, 0.1f}, 40);
    EXPECT_TRUE(c.IsGrounded());
    if (step.climbs) {
      EXPECT_GT(Feet(c).z, 2.5f);
      EXPECT_NEAR(Gap(c, step.height), 0.01f, 0.015f);
    } else {
      EXPECT_LT(Feet(c).z, 2);
      EXPECT_NEAR(Gap(c, 0), 0.01f, 0.015f);
    }
    for (Component* part :
         {static_cast<Component*>(&floor), static_cast<Component*>(&block), static_cast<Component*>(&c)})
      runtime->DestroyImmediate(part->Owner());
  }
}

TEST_F(CharacterControllerTest, SlopesUpToTheLimitAreWalkedSteeperOnesBlock) {
  struct Case {
    float degrees;
    bool climbs;
  };
  for (const Case& slope : {Case{20, true}, Case{40, true}, Case{55, false}, Case{70, false}}) {
    SCOPED_TRACE(testing::Message() << "slope " << slope.degrees);
    auto& floor = Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
    // A ramp rising along +z from z = 2.
    const float a = glm::radians(slope.degrees);
    const float length = 10;
    auto& ramp = Box("Ramp", {0, 0, 0}, {6, 0.2f, length});
    ramp.GetTransform().SetRotation(glm::angleAxis(-a, glm::vec3(1, 0, 0)));
    const glm::vec3 topFaceDown = glm::angleAxis(-a, glm::vec3(1, 0, 0)) * glm::vec3(0, 0.1f, -length / 2);
    ramp.GetTransform().SetPosition(glm::vec3(0, 0, 2) - topFaceDown);
    world->SyncTransforms();
    auto& c = Controller({0, 0.01f, 0});
    c.Move({0, -0.1f, 0});
    Walk(c, {0, 0, 0.1f}, 80);
    if (slope.climbs) {
      EXPECT_GT(Feet(c).y, 1.5f);
      EXPECT_TRUE(c.IsGrounded());
      EXPECT_NEAR(c.GroundNormal().y, std::cos(a), 0.01f);
    } else {
      EXPECT_LT(Feet(c).y, 0.35f);
      EXPECT_LT(Feet(c).z, 2.5f);
    }
    for (Component* part :
         {static_cast<Component*>(&floor), static_cast<Component*>(&ramp), static_cast<Component*>(&c)})
      runtime->DestroyImmediate(part->Owner());
  }
}

TEST_F(CharacterControllerTest, StandingOnAWalkableSlopeDoesNotCreepDownIt) {
  auto& ramp = Box("Ramp", {0, 0, 0}, {10, 0.2f, 10});
  ramp.GetTransform().SetRotation(glm::angleAxis(glm::radians(-30.f), glm::vec3(1, 0, 0)));
  world->SyncTransforms();
  auto& c = Controller({0, 1.5f, 0});
  for (int i = 0; i < 120; ++i) c.Move({0, kGravityStep, 0});
  const glm::vec3 settled = Feet(c);
  for (int i = 0; i < 300; ++i) c.Move({0, kGravityStep, 0});
  EXPECT_TRUE(c.IsGrounded());
  EXPECT_NEAR(glm::length(Feet(c) - settled), 0, 1e-4f);
}

TEST_F(CharacterControllerTest, PreciseAtTheTowerTop) {
  constexpr float kTop = 3250;
  Box("Roof", {0, kTop - 0.5f, 0}, {20, 1, 20});
  Box("Parapet", {0, kTop + 1, 5.5f}, {20, 2, 1});
  auto& c = Controller({0, kTop + 3, 0});
  for (int i = 0; i < 20; ++i) c.Move({0, -0.5f, 0});
  ASSERT_TRUE(c.IsGrounded());
  for (int i = 0; i < 200; ++i) {
    c.Move({0.03f, kGravityStep, 0.05f});  // into the parapet at an angle, then along it
    ASSERT_TRUE(c.IsGrounded()) << "frame " << i;
    ASSERT_GE(Gap(c, kTop), 0) << "frame " << i;
    ASSERT_LE(Gap(c, kTop), kMaxRestGap) << "frame " << i;
    ASSERT_LE(Feet(c).z, 5 - 0.5f) << "frame " << i;
  }
  EXPECT_NEAR(Feet(c).x, 6, 1e-3f);
  EXPECT_NEAR(Feet(c).z, 5 - 0.5f - 0.02f, 0.003f);
}

TEST_F(CharacterControllerTest, DirectTransformWritesAreAdoptedByTheNextMove) {
  Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
  auto& c = Controller({0, 0.01f, 0});
  c.Move({0, -1, 0});
  c.GetTransform().SetPosition({5, 0.01f, 5});  // a teleport
  c.Move({0.5f, -0.1f, 0});
  EXPECT_NEAR(Feet(c).x, 5.5f, 1e-4f);
  EXPECT_NEAR(Feet(c).z, 5, 1e-4f);
  // Placed half into the floor: the next move lifts it out.
  c.GetTransform().SetPosition({0, -0.4f, 0});
  c.Move({0, -0.1f, 0});
  EXPECT_TRUE(c.IsGrounded());
  EXPECT_GE(Gap(c, 0), 0);
  EXPECT_LE(Gap(c, 0), kMaxRestGap);
}

TEST_F(CharacterControllerTest, TinyMovesAreNotDroppedAndVelocityIsTheLastMove) {
  Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
  auto& c = Controller({0, 0.01f, 0});
  c.Move({0, -1, 0});
  const glm::vec3 before = Feet(c);
  runtime->GetTime().deltaTime = 0.02f;
  c.Move({1e-4f, -0.01f, 0});
  EXPECT_NEAR(Feet(c).x - before.x, 1e-4f, 1e-6f);
  EXPECT_NEAR(c.Velocity().x, 1e-4f / 0.02f, 1e-5f);
  c.Move({0, 0, 0});
  EXPECT_EQ(c.Velocity(), glm::vec3(0));
}

TEST_F(CharacterControllerTest, WalksOffALedgeInsteadOfHangingOnItsCorner) {
  Box("Ledge", {0, 4.5f, 0}, {4, 1, 4});
  auto& c = Controller({0, 5.01f, 0});
  c.Move({0, -0.1f, 0});
  int lastGrounded = -1;
  for (int i = 0; i < 60; ++i) {
    c.Move({0.05f, kGravityStep, 0});
    if (c.IsGrounded()) lastGrounded = i;
  }
  // The ledge ends at x = 2: the capsule stands on its corner at most about a radius past it, then falls.
  EXPECT_GT(lastGrounded, 30);
  EXPECT_LT(lastGrounded, 52);
  EXPECT_LT(Feet(c).y, 4);
}

TEST_F(CharacterControllerTest, LongSlideOffASteepSlopeStillMeetsWhatLiesBeside) {
  // A 65 degree slope facing +x under the capsule, and a wall further along +x than the straight fall reaches.
  auto& slope = Box("Slope", {0, 0, 0}, {20, 0.5f, 6});
  slope.GetTransform().SetRotation(glm::angleAxis(glm::radians(-65.f), glm::vec3(0, 0, 1)));
  Box("Wall", {4.5f, 0, 0}, {1, 40, 6});
  world->SyncTransforms();
  auto probe = world->Raycast({0.5f, 10, 0}, {0, -1, 0}, 20);
  ASSERT_TRUE(probe.has_value());
  ASSERT_GT(probe->normal.x, 0.5f);  // the slope sends a faller towards the wall

  auto& c = Controller({0.5f, probe->point.y + 1, 0});
  c.Move({0, -40, 0});
  EXPECT_GT(Feet(c).x, 1);         // it slid along the slope...
  EXPECT_LE(Feet(c).x, 4 - 0.5f);  // ...and stopped at the wall instead of passing into it
}

TEST_F(CharacterControllerTest, SwitchedOffControllerDoesNotMove) {
  auto& c = Controller({0, 1, 0});
  c.SetEnabled(false);
  c.Move({1, 0, 0});
  EXPECT_EQ(Feet(c), glm::vec3(0, 1, 0));
}

TEST_F(CharacterControllerTest, CeilingsStopUpwardMoves) {
  Box("Ceiling", {0, 3.5f, 0}, {10, 1, 10});
  auto& c = Controller({0, 0, 0});
  c.Move({0, 5, 0});
  EXPECT_TRUE(HasFlag(c.Flags(), CollisionFlags::Above));
  EXPECT_FALSE(c.IsGrounded());
  EXPECT_LE(Feet(c).y + 2, 3);
  EXPECT_GT(Feet(c).y + 2, 3 - kMaxRestGap);
}

}  // namespace engine::test
