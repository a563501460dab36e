/*
 * Compares the incremental Halton generator with coordinates computed directly from the index. The
 * generator's position is static state, so each walk starts with Reset.
 */
#include "framework/core/utils_halton_sequence.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ostrel {
namespace {

/// The radical inverse of n in `base`: the reference Halton coordinate.
float RadicalInverse(int n, int base) {
  // Mirrors the digits of n behind the point: 6 in base 2 is 110, which gives 0/2 + 1/4 + 1/8 =
  // 0.375.
  float result = 0, f = 1.0f / base;
  for (; n > 0; n /= base, f /= base) result += f * (n % base);
  return result;
}

TEST(UtilsHaltonSequenceTest, WalksTheHaltonPointsOfBasesTwoThreeAndFive) {
  UtilsHaltonSequence::Reset();
  for (int n = 1; n <= 2000; ++n) {
    EXPECT_EQ(UtilsHaltonSequence::Increment(true, true, true), n);
    const glm::vec3& p = UtilsHaltonSequence::currentPosition();
    // The tolerance leaves room for float error in both computations.
    ASSERT_NEAR(p.x, RadicalInverse(n, 2), 1e-4) << n;
    ASSERT_NEAR(p.y, RadicalInverse(n, 3), 1e-4) << n;
    ASSERT_NEAR(p.z, RadicalInverse(n, 5), 1e-4) << n;
  }
  UtilsHaltonSequence::Reset();
  EXPECT_EQ(UtilsHaltonSequence::currentPosition(), glm::vec3(0));
  EXPECT_EQ(UtilsHaltonSequence::Increment(false, false, true), 1);
  EXPECT_EQ(UtilsHaltonSequence::currentPosition(), glm::vec3(0, 0, 0.2f));  // skipped axes stay
}

}  // namespace
}  // namespace ostrel
