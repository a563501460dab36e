/*
 * Checks that ManualClock carries fractions of a millisecond forward: 600 steps of 16.67 ms make
 * 10000 ms, where whole steps of 16 would make 9600.
 */
#include <gtest/gtest.h>

#include "engine/core/clock.h"

namespace engine {
namespace {

TEST(ManualClockTest, FramesShorterThanAMillisecondStepAddUpWithoutDrift) {
  ManualClock clock(1'000'000);
  for (int i = 0; i < 600; ++i) clock.Advance(1.0 / 60.0);
  EXPECT_EQ(clock.NowUnixMs(), 1'010'000);  // ten seconds, not 9.6
  clock.Set(5);
  clock.Advance(0.0004);
  EXPECT_EQ(clock.NowUnixMs(), 5);
}

}  // namespace
}  // namespace engine
