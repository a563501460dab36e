/*
 * Checks the vector, string, colour and bounds helpers. Most are pure functions compared with
 * hand-worked values; the random draws need the engine fixture and are tested by sampling. Angles
 * are in degrees, and the tests fix their direction, since the helpers don't all turn the same
 * way.
 */
#include "framework/core/extensions_vector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "framework/core/extensions_bounds.h"
#include "framework/core/extensions_color.h"
#include "framework/core/extensions_string.h"
#include "tests/engine/engine_fixture.h"

namespace ostrel {
namespace {

namespace V2 = ExtensionsVector2;
namespace V3 = ExtensionsVector3;

// ToAngle measures clockwise from +y and stays within one turn, so (-1, 1) gives 315 rather than
// -45. Rotate turns the other way.
TEST(ExtensionsVectorTest, AnglesRotationsAndProjections) {
  struct Case {
    glm::vec2 v;
    float angle;
  } angles[] = {{{0, 1}, 0}, {{1, 0}, 90}, {{0, -1}, 180}, {{-1, 0}, 270}, {{-1, 1}, 315}};
  for (const Case& c : angles) EXPECT_NEAR(V2::ToAngle(c.v), c.angle, 1e-4) << c.v.x << "," << c.v.y;
  glm::vec2 r = V2::Rotate({1, 0}, 90);  // counter-clockwise
  EXPECT_NEAR(r.x, 0, 1e-6);
  EXPECT_NEAR(r.y, 1, 1e-6);
  // The line's direction needn't have unit length: (3, 4) on (2, 0) gives 6/4 * (2, 0) = (3, 0).
  // Its sign doesn't matter either, as the next case shows.
  EXPECT_EQ(V2::ProjectOnLine({3, 4}, {2, 0}), glm::vec2(3, 0));
  EXPECT_EQ(V3::ProjectOnLine({3, 4, 5}, {0, 0, -2}), glm::vec3(0, 0, 5));
  EXPECT_EQ(V2::ToV3PlaneXZ({1, 2}), glm::vec3(1, 0, 2));
  EXPECT_EQ(V3::Y({1, 2, 3}), glm::vec3(0, 2, 0));
  EXPECT_FLOAT_EQ(V3::XZMagnitude({3, 100, 4}), 5);
}

// The two tests are not opposites: at exactly 2 and 5 both answer true, so one can't be replaced
// by negating the other.
TEST(ExtensionsVectorTest, RangeEndsCountAsInsideAndOutside) {
  struct Case {
    float value;
    bool inside, outside;
  } cases[] = {{1.9f, false, true}, {2, true, true}, {3, true, false}, {5, true, true}, {5.1f, false, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(V2::InInside({2, 5}, c.value), c.inside) << c.value;
    EXPECT_EQ(V2::IsOutside({2, 5}, c.value), c.outside) << c.value;
  }
}

TEST(ExtensionsVectorTest, IntegerConversionsRoundHalvesToEvenAndSaturate) {
  EXPECT_EQ(V3::RoundToInt({2.5f, 3.5f, -2.5f}), glm::ivec3(2, 4, -2));
  EXPECT_EQ(V3::FloorToInt({-0.5f, 1.9f, 2}), glm::ivec3(-1, 1, 2));
  EXPECT_EQ(V3::CeilToInt({-0.5f, 1.1f, 2}), glm::ivec3(0, 2, 2));
  const float inf = std::numeric_limits<float>::infinity();
  // Casting such floats to int is undefined in C++, so the helper must handle them itself:
  // infinities go to the int limits and not-a-number to 0.
  EXPECT_EQ(V3::RoundToInt({inf, -inf, std::nanf("")}),
            glm::ivec3(std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), 0));
}

TEST(ExtensionsVectorTest, InverseLerpClampsAlongTheSegment) {
  // The point's offset across the segment is ignored: (2.5, 7, 0) projects to 25/100 = 0.25.
  // Points before the start or past the end clamp to 0 and 1.
  EXPECT_FLOAT_EQ(V3::InverseLerp({0, 0, 0}, {10, 0, 0}, {2.5f, 7, 0}), 0.25f);
  EXPECT_FLOAT_EQ(V3::InverseLerp({0, 0, 0}, {10, 0, 0}, {-3, 0, 0}), 0);
  EXPECT_FLOAT_EQ(V3::InverseLerp({0, 0, 0}, {10, 0, 0}, {30, 0, 0}), 1);
}

TEST(ExtensionsVectorTest, DirectionsAndEulerAnglesRoundTrip) {
  // The zero vector has no direction and must give zero angles.
  EXPECT_EQ(V3::EulerAngles(glm::vec3(0)), glm::vec3(0));
  glm::vec3 e = V3::EulerAngles({1, 0, 0});
  EXPECT_NEAR(e.y, 90, 1e-3);
  glm::vec3 d = V3::Direction(e);
  EXPECT_NEAR(d.x, 1, 1e-5);
  EXPECT_NEAR(d.z, 0, 1e-5);
  // Takes a direction of length 3; the result is still a pure rotation, turning +z into -z.
  glm::vec3 f = V3::QuaternionLookDirection({0, 0, -3}) * glm::vec3(0, 0, 1);
  EXPECT_NEAR(f.z, -1, 1e-5);
}

// A lone quote is both first and last character, yet it is kept; removing two characters from it
// would underflow.
TEST(ExtensionsValuesTest, RemoveQuotesOnlyWhenBothEndsAreQuotes) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"\"abc\"", "abc"}, {"\"\"", ""}, {"\"abc", "\"abc"}, {"abc\"", "abc\""}, {"", ""}, {"\"", "\""}};
  for (const Case& c : cases) EXPECT_EQ(ExtensionsString::RemoveQuotes(c.in), c.out) << c.in;
}

TEST(ExtensionsValuesTest, ColourMagnitudeIsThePlainChannelSum) {
  // Alpha counts too: 1 + 0.5 + 0.25 + 0.25 = 2.
  EXPECT_FLOAT_EQ(ExtensionsColor::Magnitude({1, 0.5f, 0.25f, 0.25f}), 2);
}

using ExtensionsDrawTest = engine::test::EngineTest;

TEST_F(ExtensionsDrawTest, DrawsStayWithinTheirRanges) {
  std::set<int> ints;
  // The upper end is excluded, leaving 2 and 3. With 300 draws, missing one of them by chance is
  // practically impossible.
  for (int i = 0; i < 300; ++i) ints.insert(V2::RandomIntWithin({2.5f, 3.5f}));  // rounds to 2 and 4
  EXPECT_EQ(ints, (std::set<int>{2, 3}));
  std::set<int> ivec;
  for (int i = 0; i < 300; ++i) ivec.insert(ExtensionsVector2Int::RandomWithin({-1, 1}));
  EXPECT_EQ(ivec, (std::set<int>{-1, 0}));
  engine::Bounds bounds = engine::Bounds::FromCenterSize({10, 5, -4}, {2, 8, 4});
  for (int i = 0; i < 100; ++i) {
    // The box spans x 9 to 11 and z -6 to -2. Its y range of 1 to 9 is ignored, and y is always 0.
    glm::vec3 p = ExtensionsBounds::RandomXZ(bounds);
    EXPECT_EQ(p.y, 0);
    EXPECT_TRUE(p.x >= 9 && p.x <= 11 && p.z >= -6 && p.z <= -2) << p.x << "," << p.z;
    float f = V2::RandomWithin({4, 4.5f});
    EXPECT_TRUE(f >= 4 && f <= 4.5f);
  }
}

}  // namespace
}  // namespace ostrel
