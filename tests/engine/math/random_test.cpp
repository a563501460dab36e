/*
 * Checks that the seeded generators repeat their streams and that their results stay within the
 * promised bounds. Range checks rely on many draws from a fixed seed, so a run gives the same
 * outcome each time.
 */
#include "engine/math/random.h"

#include <gtest/gtest.h>

#include <set>

namespace engine {
namespace {

TEST(Random, SameSeedSameStream) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    uint32_t x = a.NextUInt();
    EXPECT_EQ(x, b.NextUInt());
    differs |= x != c.NextUInt();
  }
  EXPECT_TRUE(differs);
}

TEST(Random, FloatRangeIncludesBothEndsInEitherOrder) {
  Random r(7);
  // Both start on the wrong side, so the first draw replaces them.
  float lo = 10, hi = -10;
  for (int i = 0; i < 20000; ++i) {
    float v = r.Range(5.0f, -5.0f);  // bounds reversed
    ASSERT_GE(v, -5.0f);
    ASSERT_LE(v, 5.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    float unit = r.Value();
    ASSERT_GE(unit, 0.0f);
    ASSERT_LT(unit, 1.0f);
  }
  // The last 0.01 is a thousandth of the range, so 20000 draws should land there about twenty
  // times.
  EXPECT_LT(lo, -4.99f);
  EXPECT_GT(hi, 4.99f);
  EXPECT_EQ(r.Range(3.0f, 3.0f), 3.0f);
}

TEST(Random, IntegerRangeExcludesTheTopAndGivesMinWhenEmpty) {
  Random r(9);
  std::set<int> seen;
  for (int i = 0; i < 1000; ++i) seen.insert(r.Range(-2, 3));
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
  EXPECT_EQ(r.Range(4, 4), 4);
  // An empty or reversed integer range gives the first bound instead of failing.
  EXPECT_EQ(r.Range(4, 1), 4);
  // The width of this range, 2^32 - 1, does not fit in a signed 32-bit integer.
  int big = r.Range(INT32_MIN, INT32_MAX);
  EXPECT_LT(big, INT32_MAX);
}

TEST(Random, PointsInsideTheUnitCircleAndBall) {
  Random r(3);
  for (int i = 0; i < 5000; ++i) {
    ASSERT_LE(glm::length(r.InsideUnitCircle()), 1.0f + 1e-6f);
    ASSERT_LE(glm::length(r.InsideUnitSphere()), 1.0f + 1e-6f);
    ASSERT_NEAR(glm::length(r.OnUnitSphere()), 1.0f, 1e-5f);
  }
}

TEST(Random, OrdinaryGeneratorAndItsArguments) {
  OrdinaryRandom a(5), b(5);
  for (int i = 0; i < 50; ++i) {
    int v = a.Next(10, 20);
    EXPECT_EQ(v, b.Next(10, 20));
    EXPECT_GE(v, 10);
    EXPECT_LT(v, 20);
    double d = a.NextDouble();
    // Drawn only to keep b in step with a.
    b.NextDouble();
    EXPECT_GE(d, 0.0);
    EXPECT_LT(d, 1.0);
  }
  EXPECT_EQ(a.Next(3, 3), 3);
  // Unlike Random, reversed bounds are an error here.
  EXPECT_THROW(a.Next(4, 3), std::invalid_argument);
}

TEST(Random, GuidsAndCryptoBytes) {
  std::string g = Random::NewGuid();
  ASSERT_EQ(g.size(), 36u);
  for (int dash : {8, 13, 18, 23}) EXPECT_EQ(g[dash], '-');
  // The version digit of a random GUID.
  EXPECT_EQ(g[14], '4');
  EXPECT_NE(g, Random::NewGuid());
  Random r(1), s(1);
  EXPECT_EQ(r.Guid(), s.Guid());  // reproducible from the seed
  uint8_t bytes[32] = {};
  EXPECT_TRUE(Random::CryptoBytes(bytes, sizeof bytes));
}

}  // namespace
}  // namespace engine
