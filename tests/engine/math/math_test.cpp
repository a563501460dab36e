/*
 * Fixes the conventions and edge cases of the math helpers: axis directions, angle ranges,
 * rounding, tolerances, and what degenerate input such as zero or opposite vectors returns. Exact
 * comparisons are used where the helper must hand back a given value unchanged, and tolerances
 * where the result is computed.
 */
#include "engine/math/math.h"

#include <gtest/gtest.h>

#include "engine/math/curve.h"
#include "engine/math/euler.h"

namespace engine {
namespace {

constexpr glm::vec3 kForward{0, 0, 1};

TEST(Math, ConventionsYawPitchAndEulerReadBack) {
  EXPECT_TRUE(ApproximatelyEqual(EulerToQuat({0, 90, 0}) * kForward, {1, 0, 0}));  // yaw 90: +z into +x
  EXPECT_LT((EulerToQuat({30, 0, 0}) * kForward).y, 0);                            // positive pitch looks down
  // Angles read back are brought into the range from 0 up to 360, so -30 returns as 330 and -90 as
  // 270.
  glm::vec3 e = EulerAngles(EulerToQuat({-30, -90, 0}));
  EXPECT_NEAR(e.x, 330, 1e-3);
  EXPECT_NEAR(e.y, 270, 1e-3);
  EXPECT_GE(e.z, 0);
  EXPECT_LT(e.z, 360);
}

TEST(Math, RoundHalfToEven) {
  // Ties go to the even neighbour, so 2.5 falls to 2 while 3.5 rises to 4. Values that are not
  // ties go to the nearest integer.
  const std::pair<double, double> cases[] = {{0.5, 0},   {1.5, 2}, {2.5, 2}, {3.5, 4}, {-2.5, -2},
                                             {-3.5, -4}, {2.4, 2}, {2.6, 3}, {-0.4, 0}};
  for (auto [in, out] : cases) EXPECT_EQ(RoundHalfToEven(in), out) << in;
}

TEST(Math, ApproximateEqualityAndNormalising) {
  EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Approximately(1.0f, 1.001f));
  EXPECT_TRUE(Approximately(0.0f, 0.0f));
  // A vector this short counts as having no direction and gives zero; one twice as long is
  // normalised.
  EXPECT_EQ(Normalized(glm::vec3(1e-5f, 0, 0)), glm::vec3(0));
  EXPECT_TRUE(ApproximatelyEqual(Normalized(glm::vec3(2e-5f, 0, 0)), {1, 0, 0}));
}

TEST(Math, SmoothDampConvergesWithoutOvershootAndIgnoresZeroSteps) {
  // SmoothDamp keeps its state in this variable between calls, so the same one must be passed at
  // each step. The loop covers ten seconds, many times the 0.3 s smoothing time.
  float velocity = 0;
  float value = 0;
  for (int i = 0; i < 600; ++i) {
    value = SmoothDamp(value, 10, velocity, 0.3f, 1.0f / 60);
    ASSERT_LE(value, 10.0f);
  }
  EXPECT_NEAR(value, 10, 1e-3);
  velocity = 4;
  EXPECT_EQ(SmoothDamp(3.0f, 10.0f, velocity, 0.0f, 0.0f), 3.0f);  // zero time and zero step: no NaN
  EXPECT_EQ(velocity, 4);
  glm::vec3 v3{0};
  glm::vec3 at = SmoothDamp(glm::vec3(0), glm::vec3(1, 0, 0), v3, 0.1f, 10.0f);  // a huge step: no overshoot
  EXPECT_LE(at.x, 1);
  EXPECT_NEAR(at.x, 1, 1e-3);
}

TEST(Math, RotationsFromDirections) {
  // No direction means no rotation: the identity, with w written first.
  EXPECT_EQ(LookRotation(glm::vec3(0)), glm::quat(1, 0, 0, 0));
  EXPECT_TRUE(ApproximatelyEqual(LookRotation({0, 1, 0}) * kForward, {0, 1, 0}));  // vertical: no NaN
  EXPECT_TRUE(ApproximatelyEqual(LookRotation({1, 0, 0}) * kForward, {1, 0, 0}));
  EXPECT_TRUE(ApproximatelyEqual(FromToRotation({1, 0, 0}, {0, 0, 1}) * glm::vec3(1, 0, 0), {0, 0, 1}));
  // Opposite directions leave the rotation axis open, so only the rotated vector is checked.
  EXPECT_TRUE(ApproximatelyEqual(FromToRotation({1, 0, 0}, {-1, 0, 0}) * glm::vec3(1, 0, 0), {-1, 0, 0}));
  EXPECT_EQ(FromToRotation(glm::vec3(0), {1, 0, 0}), glm::quat(1, 0, 0, 0));
  glm::quat from(1, 0, 0, 0), to = EulerToQuat({0, 90, 0});
  EXPECT_NEAR(Angle(from, RotateTowards(from, to, 30)), 30, 1e-3);
  // The step of 200 degrees exceeds the 90 between them, so the target itself comes back.
  EXPECT_EQ(RotateTowards(from, to, 200), to);
}

TEST(Math, VectorHelpers) {
  glm::vec3 half = SlerpVector({1, 0, 0}, {-1, 0, 0}, 0.5f);  // opposite vectors: a perpendicular midpoint
  EXPECT_NEAR(glm::length(half), 1, 1e-5);
  EXPECT_NEAR(half.x, 0, 1e-5);
  EXPECT_TRUE(ApproximatelyEqual(SlerpVector({2, 0, 0}, {0, 4, 0}, 2), {0, 4, 0}));  // clamped
  EXPECT_NEAR(Angle(glm::vec3(1, 0, 0), glm::vec3(0, 1, 0)), 90, 1e-4);
  EXPECT_EQ(Angle(glm::vec3(1e-9f, 0, 0), glm::vec3(0, 1e-9f, 0)), 0);
  // The length of 5 is cut to 1, which scales 3 and 4 to 0.6 and 0.8.
  EXPECT_TRUE(ApproximatelyEqual(ClampLength({3, 4, 0}, 1), {0.6f, 0.8f, 0}));
  EXPECT_TRUE(ApproximatelyEqual(MoveTowards(glm::vec3(0), {10, 0, 0}, 3), {3, 0, 0}));
  EXPECT_EQ(MoveTowards(1.0f, 2.0f, 5.0f), 2.0f);
  // The vector form takes its angle limit in radians, unlike the quaternion form above: 10 more
  // than covers the quarter turn. The length moves separately, by at most 0.5, from 1 towards 2.
  EXPECT_TRUE(ApproximatelyEqual(RotateTowards({1, 0, 0}, {0, 0, 2}, 10, 0.5f), {0, 0, 1.5f}));
  EXPECT_TRUE(ApproximatelyEqual(ProjectOnPlane({1, 1, 0}, {0, 1, 0}), {1, 0, 0}));
  // The short way round passes through 360, giving 20 and not -340.
  EXPECT_EQ(DeltaAngle(350, 10), 20);
}

TEST(Curve, InputClampedOutputNot) {
  // Each key begins with its time and value; its fourth number is the slope on leaving the key.
  Curve close({{0, 0, 0, 0}, {0.3f, -0.2f, 0, 0}, {1, 1, 0, 0}});
  EXPECT_FLOAT_EQ(close.Evaluate(0.3f), -0.2f);  // dips below 0
  EXPECT_LT(close.Evaluate(0.2f), 0);
  EXPECT_FLOAT_EQ(close.Evaluate(1.7f), 1);   // past the end: the last value
  EXPECT_FLOAT_EQ(close.Evaluate(-3.0f), 0);  // before the start: the first value
  EXPECT_FLOAT_EQ(Curve::Linear().Evaluate(0.25f), 0.25f);
  EXPECT_FLOAT_EQ(Curve().Evaluate(0.5f), 0);
  Curve overshoot({{0, 0, 0, 4}, {1, 1, 0, 0}});
  float peak = 0;
  // The excess is small, about 1.037 near time 0.67 for a cubic Hermite piece, so the whole curve
  // is sampled.
  for (int i = 0; i <= 100; ++i) peak = std::max(peak, overshoot.Evaluate(i / 100.0f));
  EXPECT_GT(peak, 1);  // a steep start tangent overshoots
}

}  // namespace
}  // namespace engine
