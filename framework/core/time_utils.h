#pragma once
// Unix time (whole seconds or milliseconds since 1970-01-01T00:00:00Z in 64-bit integers), conversions between
// seconds, minutes, hours and days, and printed timestamps and elapsed times. "Now" is the engine's clock, so
// the driver and tests decide what time it is; the engine keeps every date in UTC.
//
// Failures: an elapsed-time printer given NaN throws std::invalid_argument, and one given a span beyond
// +-922337203685477 ms throws std::overflow_error; a Unix time outside the years 1 to 9999 throws
// std::out_of_range when turned into a date. Sums and differences that would leave the 64-bit range saturate.

#include <cstdint>
#include <string>

#include "engine/core/text_format.h"

namespace ostrel {

class TimeUtils {
 public:
  static int64_t GetUnixTimeSeconds();
  static int64_t GetUnixTimeMilliseconds();
  static int64_t ToUnixTimeSeconds(const engine::DateTime& dateTime);
  static int64_t ToUnixTimeMilliseconds(const engine::DateTime& dateTime);
  static engine::DateTime FromUnixTimeSeconds(int64_t unixTimeSeconds);
  static engine::DateTime FromUnixTimeMilliseconds(int64_t unixTimeMilliseconds);
  /// Now minus the given time.
  static double GetElapsedSeconds(int64_t pastUnixSeconds);
  static double GetElapsedMilliseconds(int64_t pastUnixMilliseconds);

  /// "2024-03-05 07:08:09" (UTC).
  static std::string FormatTimestamp(int64_t unixTimeSeconds);
  /// "1d 1h 1m 1s": days, then hours, minutes and seconds within them, of the span rounded to whole
  /// milliseconds; every part carries the span's sign.
  static std::string FormatElapsedTime(double seconds);
  /// The two largest parts the span reaches: "1d 0h", "1h 2m", "2m 5s", or only "59s" (negative spans too).
  static std::string FormatElapsedTimeShort(double seconds);

  static double GetDurationSeconds(int64_t startUnix, int64_t endUnix);
  /// The same difference; the unit is the caller's.
  static double GetDurationMilliseconds(int64_t startUnix, int64_t endUnix);
  /// Where `currentUnix` lies between start and end, in 0..1; 1 when end is not after start.
  static float GetProgress01(int64_t startUnix, int64_t endUnix, int64_t currentUnix);
  /// Whether at least `durationSeconds` have passed since `startUnix` (seconds), by the engine's clock.
  static bool HasExpired(int64_t startUnix, double durationSeconds);

  static double SecondsToMinutes(double seconds) { return seconds / 60.0; }
  static double SecondsToHours(double seconds) { return seconds / 3600.0; }
  static double SecondsToDays(double seconds) { return seconds / 86400.0; }
  static double MinutesToSeconds(double minutes) { return minutes * 60.0; }
  static double HoursToSeconds(double hours) { return hours * 3600.0; }
  static double DaysToSeconds(double days) { return days * 86400.0; }

  /// `unixTime` plus the amount in seconds, truncated toward zero (NaN adds nothing).
  static int64_t AddSeconds(int64_t unixTime, double seconds);
  static int64_t AddMinutes(int64_t unixTime, double minutes);
  static int64_t AddHours(int64_t unixTime, double hours);
  static int64_t AddDays(int64_t unixTime, double days);
  /// min(max(unixTime, min), max): when min > max the result is max.
  static int64_t ClampUnixTime(int64_t unixTime, int64_t min, int64_t max);
  /// Whole days (hours) between the two, truncated toward zero; symmetric.
  static int GetDaysDifference(int64_t unixA, int64_t unixB);
  static int GetHoursDifference(int64_t unixA, int64_t unixB);
};

}  // namespace ostrel
