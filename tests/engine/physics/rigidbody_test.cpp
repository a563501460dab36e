/*
 * Drives rigid bodies through frames of 1/60 second and compares velocities and positions with
 * values worked out by hand. Most bodies are small spheres from the Body helper, with the setup
 * done before the frames run. Forces, explosions, constraints and the kinematic flag are covered,
 * along with the flat Rigidbody2D.
 */
#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "tests/engine/physics/physics_fixture.h"

namespace engine::test {

class RigidbodyTest : public PhysicsTest {
 protected:
  // The radius of 0.25 is also the height at which such a body's centre rests on a floor whose top
  // is at 0.
  Rigidbody& Body(const glm::vec3& position) {
    auto& sphere = Sphere("Body", position, 0.25f);
    return sphere.Owner().AddComponent<Rigidbody>();
  }
  glm::vec3 At(const Rigidbody& body) { return body.GetTransform().Position(); }
};

TEST_F(RigidbodyTest, FallsUnderGravityWithoutASpeedCapAndLandsOnAThinFloor) {
  Box("Thin", {0, -0.01f, 0}, {4, 0.02f, 4});
  auto& body = Body({0, 100, 0});
  Frames(1);
  EXPECT_NEAR(body.Velocity().y, -9.81f / 60, 1e-4f);
  // The floor is 0.02 thick, so a body tested at its end positions alone would jump from one side
  // to the other. It has to be caught along the path, around the fourth step.
  body.SetVelocity({0, -1500, 0});  // 25 units a step
  Frames(10);
  EXPECT_NEAR(At(body).y, 0.25f, 0.01f);
  EXPECT_NEAR(body.Velocity().y, 0, 0.2f);
}

TEST_F(RigidbodyTest, OverlappingPiecesOfARagdollFallApartFreely) {
  Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  auto& upper = Body({0, 2, 0});
  auto& lower = Body({0, 1.8f, 0});  // overlaps the upper piece
  Frames(90);
  // The centres start 0.2 apart although the radii add up to 0.5. Both must end at resting height,
  // neither stacked on the other nor thrown off by the overlap.
  EXPECT_NEAR(At(upper).y, 0.25f, 0.01f);
  EXPECT_NEAR(At(lower).y, 0.25f, 0.01f);
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityAsDocumented) {
  struct Case {
    ForceMode mode;
    float mass;
    float expected;  // x velocity after one step, force 6
  };
  // Mass divides Force and Impulse, and the step length scales Force and Acceleration: 6 / 2 / 60
  // = 0.05, 6 / 60 = 0.1, 6 / 2 = 3 and plain 6.
  for (const Case& c : {Case{ForceMode::Force, 2, 6.f / 2 / 60}, Case{ForceMode::Acceleration, 2, 6.f / 60},
                        Case{ForceMode::Impulse, 2, 3}, Case{ForceMode::VelocityChange, 2, 6}}) {
    auto& body = Body({0, 0, 0});
    body.SetUseGravity(false);
    body.SetMass(c.mass);
    body.AddForce({6, 0, 0}, c.mode);
    Frames(1);
    EXPECT_NEAR(body.Velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
    // Removed at once, since the next case puts its body at the same spot.
    runtime->DestroyImmediate(body.Owner());
  }
}

TEST_F(RigidbodyTest, ExplosionFallsOffLinearlyToTheRadius) {
  auto& near = Body({1, 0, 0});
  auto& far = Body({3, 0, 0});
  auto& outside = Body({5, 0, 0});
  for (Rigidbody* b : {&near, &far, &outside}) {
    b->SetUseGravity(false);
    // The share is 1 - distance / radius: 0.75 at distance 1, 0.25 at 3, nothing at 5. The
    // velocity is read without running a frame, so this mode has to act immediately.
    b->AddExplosionForce(10, {0, 0, 0}, 4, 0, ForceMode::VelocityChange);
  }
  EXPECT_NEAR(near.Velocity().x, 10 * 0.75f, 1e-4f);
  EXPECT_NEAR(far.Velocity().x, 10 * 0.25f, 1e-4f);
  EXPECT_EQ(outside.Velocity(), glm::vec3(0));
}

TEST_F(RigidbodyTest, KinematicAndFrozenAxesStayPut) {
  auto& kinematic = Body({0, 10, 0});
  kinematic.SetKinematic(true);
  kinematic.AddForce({0, 100, 0}, ForceMode::VelocityChange);
  auto& frozen = Body({5, 10, 0});
  frozen.SetConstraints(kFreezePositionY | kFreezeRotation);
  frozen.AddForce({1, 0, 0}, ForceMode::VelocityChange);
  Frames(30);
  EXPECT_EQ(At(kinematic), glm::vec3(0, 10, 0));
  EXPECT_FLOAT_EQ(At(frozen).y, 10);
  // Speed 1 for 30 frames is half a second, so x goes from 5 to 5.5 while gravity leaves y alone.
  EXPECT_NEAR(At(frozen).x, 5.5f, 1e-3f);
}

TEST_F(RigidbodyTest, TwoDimensionalBodyIsDormant) {
  SceneObject& object = Object("Flat", {1, 2, 3});
  auto& body = object.AddComponent<Rigidbody2D>();
  body.SetPosition({4, 5});
  body.AddForce({2, 0}, ForceMode::Impulse);
  Frames(10);
  // The position write changes x and y and keeps z at 3. The impulse shows up as velocity, yet ten
  // frames do not move the object.
  EXPECT_EQ(object.GetTransform().Position(), glm::vec3(4, 5, 3));
  EXPECT_EQ(body.Velocity(), glm::vec2(2, 0));
}

}  // namespace engine::test
