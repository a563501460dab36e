/*
 * Compares the closed-form spring step with a slow numerical integration of the same equation,
 * then checks its special cases. Position and velocity are passed by reference and updated in
 * place, so each test gives every call its own variables.
 */
#include "framework/core/spring_motion.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

/// The spring's equation integrated in many small steps (semi-implicit Euler), as a reference.
void Integrate(float& x, float& v, float target, float seconds, float w, float z) {
  const int steps = 200000;
  // For 0.7 seconds this is 3.5e-6 s a step, small enough for the error to stay below the
  // tolerances of the test.
  const float dt = seconds / steps;
  for (int i = 0; i < steps; ++i) {
    // Velocity goes first and the position then uses the new value; that order is what makes the
    // method semi-implicit.
    v += (-w * w * (x - target) - 2 * z * w * v) * dt;
    x += v * dt;
  }
}

TEST(SpringMotionTest, OneExactStepMatchesTheIntegratedSpringInEveryDampingRegime) {
  // Undamped, underdamped, critical and overdamped.
  for (float z : {0.0f, 0.3f, 1.0f, 2.5f}) {
    float x = 2, v = -1, rx = 2, rv = -1;
    SpringMotion::CalcDampedSimpleHarmonicMotion(x, v, 0.5f, 0.7f, 6, z);
    Integrate(rx, rv, 0.5f, 0.7f, 6, z);
    EXPECT_NEAR(x, rx, 2e-3) << "damping " << z;
    EXPECT_NEAR(v, rv, 1e-2) << "damping " << z;
  }
}

TEST(SpringMotionTest, DampingWithinTheToleranceOfOneIsCritical) {
  float x1 = 3, v1 = 0.5f, x2 = 3, v2 = 0.5f, x3 = 3, v3 = 0.5f;
  SpringMotion::CalcDampedSimpleHarmonicMotion(x1, v1, 0, 0.25f, 4, 1);
  // 0.00005 away from 1 on either side. Exact equality shows that the same formula ran, not merely
  // a close one.
  SpringMotion::CalcDampedSimpleHarmonicMotion(x2, v2, 0, 0.25f, 4, 1.00005f);
  SpringMotion::CalcDampedSimpleHarmonicMotion(x3, v3, 0, 0.25f, 4, 0.99995f);
  EXPECT_EQ(x1, x2);
  EXPECT_EQ(v1, v2);
  EXPECT_EQ(x1, x3);
}

TEST(SpringMotionTest, NoFrequencyHoldsAndVectorsMoveEachComponent) {
  float x = 3, v = 2;
  SpringMotion::CalcDampedSimpleHarmonicMotion(x, v, 0, 1, -5, 1);  // raised to 0: identity
  EXPECT_EQ(x, 3);
  EXPECT_EQ(v, 2);
  glm::vec3 p{1, -2, 4}, pv{0};
  float sx = 1, sv = 0;
  SpringMotion::CalcDampedSimpleHarmonicMotion(p, pv, glm::vec3(0, 1, 0), 0.1f, 8, 0.5f);
  SpringMotion::CalcDampedSimpleHarmonicMotion(sx, sv, 0, 0.1f, 8, 0.5f);
  // The x component has the same start and target as the scalar run, so the two must agree to the
  // last bit.
  EXPECT_EQ(p.x, sx);
  EXPECT_EQ(pv.x, sv);
  EXPECT_LT(p.y, 1);  // moving up towards 1 from -2 ...
  EXPECT_GT(p.y, -2);
  EXPECT_GT(pv.y, 0);
}

}  // namespace
}  // namespace ostrel
