/*
 * Runs the time helpers through tables of ordinary and extreme inputs, then against a clock under
 * the test's control. Out-of-range input is treated differently by group: formatting and date
 * conversion throw, whereas adding and the whole-unit differences stop at the limit of their type.
 * Unix times are whole numbers, in seconds unless the name says milliseconds, and times before
 * 1970 are negative.
 */
#include "framework/core/time_utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/engine/engine_fixture.h"

namespace ostrel {
namespace {

// The ends of the range, where a plain int64_t sum or difference would overflow, which is
// undefined behaviour for signed numbers.
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

TEST(TimeUtilsTest, ElapsedTimePrintsItsParts) {
  struct Case {
    double seconds;
    const char* full;
    const char* shortForm;
  };
  // 90061 = 86400 + 3600 + 60 + 1. The short form starts at the largest unit that is not zero and
  // adds the next one down, so 3725 is 1h 2m without its 5 seconds. Input is rounded to
  // milliseconds and the rest of the second is then dropped: 59.4 prints 59s, but 59.9996 becomes
  // 60.000. In the same way -0.0004 rounds to zero and shows no minus sign.
  for (const Case& c : {
           Case{90061, "1d 1h 1m 1s", "1d 1h"},
           Case{86400, "1d 0h 0m 0s", "1d 0h"},
           Case{3725, "0d 1h 2m 5s", "1h 2m"},
           Case{3599, "0d 0h 59m 59s", "59m 59s"},
           Case{125, "0d 0h 2m 5s", "2m 5s"},
           Case{59.4, "0d 0h 0m 59s", "59s"},
           Case{59.9996, "0d 0h 1m 0s", "1m 0s"},  // the millisecond rounding carries into the minute
           Case{0, "0d 0h 0m 0s", "0s"},
           Case{-90061, "-1d -1h -1m -1s", "-1s"},  // negative spans only print their seconds
           Case{-0.0004, "0d 0h 0m 0s", "0s"},
       }) {
    EXPECT_EQ(TimeUtils::FormatElapsedTime(c.seconds), c.full) << c.seconds;
    EXPECT_EQ(TimeUtils::FormatElapsedTimeShort(c.seconds), c.shortForm) << c.seconds;
  }
  for (double bad : {std::nan(""), 1e15, -1e15, std::numeric_limits<double>::infinity()}) {
    // EXPECT_THROW needs its exception type at compile time, hence a branch for each type: NaN is
    // an invalid argument, while too large a size is an overflow.
    auto expected = [&](auto call) {
      if (std::isnan(bad))
        EXPECT_THROW(call(), std::invalid_argument);
      else
        EXPECT_THROW(call(), std::overflow_error);
    };
    expected([&] { TimeUtils::FormatElapsedTime(bad); });
    expected([&] { TimeUtils::FormatElapsedTimeShort(bad); });
  }
  // 10648148 days leave 12800 seconds, which is 3 x 3600 + 33 x 60 + 20.
  EXPECT_EQ(TimeUtils::FormatElapsedTime(9.2e11), "10648148d 3h 33m 20s");  // near the longest span
}

TEST(TimeUtilsTest, ProgressAndDifferences) {
  struct Progress {
    int64_t start, end, current;
    float expected;
  };
  // An empty or reversed range counts as complete before the current time is looked at, so {10,
  // 10, 5} gives 1 although 5 lies before the start. The last row needs arithmetic wider than
  // int64_t, because its end minus its start does not fit.
  for (const Progress& p : {Progress{10, 10, 5, 1}, Progress{10, 5, 7, 1}, Progress{10, 20, 5, 0},
                            Progress{10, 20, 30, 1}, Progress{10, 20, 15, 0.5f}, Progress{kMin, kMax, 0, 0.5f}})
    EXPECT_FLOAT_EQ(TimeUtils::GetProgress01(p.start, p.end, p.current), p.expected)
        << p.start << " " << p.end << " " << p.current;

  struct Difference {
    int64_t a, b;
    int days, hours;
  };
  // These differences ignore the order of the arguments and count whole units: 86399 seconds are 0
  // days and 23 hours. Results too large for an int stop at its maximum.
  for (const Difference& d :
       {Difference{86399, 0, 0, 23}, Difference{86400, 0, 1, 24}, Difference{0, 86400, 1, 24},
        Difference{-172800, 0, 2, 48}, Difference{0, -3599, 0, 0},
        Difference{kMax, kMin, std::numeric_limits<int>::max(), std::numeric_limits<int>::max()}}) {
    EXPECT_EQ(TimeUtils::GetDaysDifference(d.a, d.b), d.days) << d.a << " " << d.b;
    EXPECT_EQ(TimeUtils::GetHoursDifference(d.a, d.b), d.hours) << d.a << " " << d.b;
  }
  // Durations keep their sign, end minus start: 40 - 100 = -60.
  EXPECT_EQ(TimeUtils::GetDurationSeconds(100, 40), -60.0);
  EXPECT_EQ(TimeUtils::GetDurationMilliseconds(kMin, kMax), 2.0 * 9223372036854775808.0);  // no wrap-around
}

TEST(TimeUtilsTest, AddingTruncatesTowardZeroAndSaturates) {
  struct Case {
    // A function pointer lets one table cover all four adding functions.
    int64_t (*add)(int64_t, double);
    int64_t unixTime;
    double amount;
    int64_t expected;
  };
  // Truncation and floor differ below zero: -1.9 becomes -1 and gives 99, where a floor would give
  // 98. The cut is made after conversion to seconds, so half a minute still adds 30. NaN adds
  // nothing.
  for (const Case& c : {
           Case{TimeUtils::AddSeconds, 100, 1.9, 101},
           Case{TimeUtils::AddSeconds, 100, -1.9, 99},
           Case{TimeUtils::AddMinutes, 0, 0.5, 30},
           Case{TimeUtils::AddHours, 0, 1.5, 5400},
           Case{TimeUtils::AddDays, 0, -0.5, -43200},
           Case{TimeUtils::AddDays, 0, 1e-6, 0},  // 0.0864 s
           Case{TimeUtils::AddSeconds, kMax - 1, 10, kMax},
           Case{TimeUtils::AddSeconds, 5, std::numeric_limits<double>::infinity(), kMax},
           Case{TimeUtils::AddDays, 5, -1e300, kMin},
           Case{TimeUtils::AddSeconds, 5, std::nan(""), 5},
       })
    EXPECT_EQ(c.add(c.unixTime, c.amount), c.expected) << c.unixTime << " + " << c.amount;

  EXPECT_EQ(TimeUtils::ClampUnixTime(5, 0, 10), 5);
  EXPECT_EQ(TimeUtils::ClampUnixTime(-1, 0, 10), 0);
  EXPECT_EQ(TimeUtils::ClampUnixTime(11, 0, 10), 10);
  // std::clamp is undefined when min is above max, so it cannot simply replace this function.
  EXPECT_EQ(TimeUtils::ClampUnixTime(5, 10, 0), 0);  // min above max: max
  EXPECT_EQ(TimeUtils::SecondsToDays(TimeUtils::HoursToSeconds(36)), 1.5);
}

TEST(TimeUtilsTest, DatesAndTimestamps) {
  EXPECT_EQ(TimeUtils::FormatTimestamp(1709622489), "2024-03-05 07:08:09");
  EXPECT_EQ(TimeUtils::FormatTimestamp(0), "1970-01-01 00:00:00");
  engine::DateTime date = TimeUtils::FromUnixTimeMilliseconds(1709622489250);
  EXPECT_EQ(date.year, 2024);
  EXPECT_EQ(date.millisecond, 250);
  // The date keeps its 250 milliseconds; the conversion to seconds drops them.
  EXPECT_EQ(TimeUtils::ToUnixTimeSeconds(date), 1709622489);
  EXPECT_EQ(TimeUtils::ToUnixTimeMilliseconds(date), 1709622489250);
  EXPECT_EQ(TimeUtils::ToUnixTimeSeconds(TimeUtils::FromUnixTimeMilliseconds(-500)), -1);  // floor before 1970
  EXPECT_EQ(TimeUtils::ToUnixTimeSeconds(TimeUtils::FromUnixTimeSeconds(-62135596800)), -62135596800);
  // Dates cover a smaller range than int64_t, so a time that saturated in one of the adding
  // functions cannot be turned into a date.
  EXPECT_THROW(TimeUtils::FromUnixTimeSeconds(253402300800), std::out_of_range);
  EXPECT_THROW(TimeUtils::FromUnixTimeSeconds(kMax), std::out_of_range);
  EXPECT_THROW(TimeUtils::FormatTimestamp(kMin), std::out_of_range);
}

/// "Now" comes from the engine's clock, here one that moves only when told.
class TimeUtilsClockTest : public engine::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    runtime.reset();
    // The fixture keeps its own pointer to the clock that the runtime reads, so a test can move
    // the time while the engine runs.
    clock = std::make_shared<engine::ManualClock>(1803938400000);  // 2027-03-01T22:00:00Z
    engine::RuntimeSettings settings;
    settings.dataDir = dataDir.string();
    settings.clock = clock;
    runtime = std::make_unique<engine::Runtime>(settings);
  }
  std::shared_ptr<engine::ManualClock> clock;
};

TEST_F(TimeUtilsClockTest, NowIsTheEnginesClock) {
  EXPECT_EQ(TimeUtils::GetUnixTimeSeconds(), 1803938400);
  EXPECT_EQ(TimeUtils::GetUnixTimeMilliseconds(), 1803938400000);
  clock->Advance(30.75);
  EXPECT_EQ(TimeUtils::GetUnixTimeSeconds(), 1803938430);
  // The seconds helper works on whole seconds and loses the 0.75 that the milliseconds helper
  // below keeps.
  EXPECT_EQ(TimeUtils::GetElapsedSeconds(1803938400), 30.0);
  EXPECT_EQ(TimeUtils::GetElapsedMilliseconds(1803938400000), 30750.0);
  // 1803938400 + 30 equals the current second, and that already counts as expired. The next check
  // starts one second later and has one second to go.
  EXPECT_TRUE(TimeUtils::HasExpired(1803938400, 30));  // exactly at the boundary
  EXPECT_FALSE(TimeUtils::HasExpired(1803938401, 30));
  clock->Set(-1500);
  // -1.5 seconds goes down to -2; truncation would give -1.
  EXPECT_EQ(TimeUtils::GetUnixTimeSeconds(), -2);
}

}  // namespace
}  // namespace ostrel
