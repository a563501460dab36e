/*
 * Reads the engine clock as Unix time, converts it to and from calendar dates, and measures,
 * shifts and formats spans. Conversions from Unix time to a date throw outside the calendar range,
 * while shifting a time stops at the 64-bit limits instead of wrapping. The elapsed and expiry
 * methods take the present from GetUnixTimeMilliseconds, directly or through the seconds version,
 * so they follow the engine clock. Times are bare integers with no unit attached, so callers must
 * not mix seconds and milliseconds.
 */
#include "framework/core/time_utils.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/saturating_cast.h"
#include "engine/scene/runtime.h"

namespace ostrel {

namespace {
constexpr int64_t kMsPerSecond = 1000;
constexpr int64_t kMsPerMinute = 60 * kMsPerSecond;
constexpr int64_t kMsPerHour = 60 * kMsPerMinute;
constexpr int64_t kMsPerDay = 24 * kMsPerHour;
// The dates of the years 1 to 9999.
constexpr int64_t kMinUnixSeconds = -62135596800LL;
constexpr int64_t kMaxUnixSeconds = 253402300799LL;
// The largest span in whole milliseconds that still counts in 100 ns ticks.
constexpr double kMaxSpanMs = static_cast<double>(std::numeric_limits<int64_t>::max() / 10000);

int64_t SaturatingSub(int64_t a, int64_t b) {
  int64_t out = 0;
  if (!__builtin_sub_overflow(a, b, &out)) return out;
  // Subtraction overflows only when the operands differ in sign, so comparing them tells which
  // limit was passed.
  return a < b ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}

int64_t SaturatingAdd(int64_t a, double amount) {
  // Beyond the 64-bit range the amount alone decides; NaN adds nothing.
  if (amount >= 0x1p63) return std::numeric_limits<int64_t>::max();
  // Strictly less, unlike the upper test: -2^63 is itself a valid 64-bit value, while 2^63 is not.
  if (amount < -0x1p63) return std::numeric_limits<int64_t>::min();
  int64_t whole = engine::SaturatingCast<int64_t>(amount);
  int64_t out = 0;
  if (!__builtin_add_overflow(a, whole, &out)) return out;
  // Addition overflows only when both operands have the same sign, so the sign of the amount picks
  // the limit.
  return whole < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}

/// end - start exactly when it fits in 64 bits (then rounded once to double, as ever).
double Difference(int64_t start, int64_t end) {
  // Subtracting as integers first keeps small gaps between large times exact; a double holds every
  // integer only up to 2^53. The fallback rounds each operand.
  int64_t out = 0;
  if (!__builtin_sub_overflow(end, start, &out)) return static_cast<double>(out);
  return static_cast<double>(end) - static_cast<double>(start);
}

/// The span of `seconds` in whole milliseconds, rounded half away from zero.
int64_t SpanMilliseconds(double seconds) {
  if (std::isnan(seconds)) throw std::invalid_argument("the span is not a number");
  // The cast below truncates toward zero, so the added half does the rounding: 0.6 ms becomes 1.1
  // and then 1, -0.6 ms becomes -1.1 and then -1.
  double ms = seconds * 1000.0 + (seconds >= 0 ? 0.5 : -0.5);
  // Must come before the cast, which is undefined for a double outside the 64-bit range;
  // infinities are caught here too.
  if (ms > kMaxSpanMs || ms < -kMaxSpanMs) throw std::overflow_error("the span is too long");
  return static_cast<int64_t>(ms);
}

// Gives a distance without sign, so the order of the two times does not matter. It counts full
// units elapsed, not calendar changes: 23:00 to 01:00 the next day is 7200 s, which is 0 days.
int DaysOrHours(int64_t unixA, int64_t unixB, int64_t unit) {
  int64_t whole = SaturatingSub(unixA, unixB) / unit;  // truncates toward zero; never the lowest value
  // Limited before narrowing, so a huge gap gives the largest int.
  return static_cast<int>(std::min<int64_t>(std::abs(whole), std::numeric_limits<int>::max()));
}
}  // namespace

int64_t TimeUtils::GetUnixTimeMilliseconds() {
  return engine::Engine().GetClock().NowUnixMs();
}

int64_t TimeUtils::GetUnixTimeSeconds() {
  int64_t ms = GetUnixTimeMilliseconds();
  // For -1500 ms the division gives -1 with remainder -500, so the result is -2.
  return ms / kMsPerSecond - (ms % kMsPerSecond < 0 ? 1 : 0);  // floor: before 1970 too
}

int64_t TimeUtils::ToUnixTimeMilliseconds(const engine::DateTime& dateTime) {
  return dateTime.ToUnixMs();
}

int64_t TimeUtils::ToUnixTimeSeconds(const engine::DateTime& dateTime) {
  int64_t ms = dateTime.ToUnixMs();
  return ms / kMsPerSecond - (ms % kMsPerSecond < 0 ? 1 : 0);
}

engine::DateTime TimeUtils::FromUnixTimeSeconds(int64_t unixTimeSeconds) {
  // Checked before the multiplication below, which therefore cannot overflow.
  if (unixTimeSeconds < kMinUnixSeconds || unixTimeSeconds > kMaxUnixSeconds)
    throw std::out_of_range("Unix time " + std::to_string(unixTimeSeconds) + " s is outside the calendar");
  return engine::DateTime::FromUnixMs(unixTimeSeconds * kMsPerSecond);
}

engine::DateTime TimeUtils::FromUnixTimeMilliseconds(int64_t unixTimeMilliseconds) {
  // The upper bound adds 999 so that the last second keeps all its milliseconds.
  if (unixTimeMilliseconds < kMinUnixSeconds * kMsPerSecond ||
      unixTimeMilliseconds > kMaxUnixSeconds * kMsPerSecond + 999)
    throw std::out_of_range("Unix time " + std::to_string(unixTimeMilliseconds) + " ms is outside the calendar");
  return engine::DateTime::FromUnixMs(unixTimeMilliseconds);
}

double TimeUtils::GetElapsedSeconds(int64_t pastUnixSeconds) {
  return Difference(pastUnixSeconds, GetUnixTimeSeconds());
}

double TimeUtils::GetElapsedMilliseconds(int64_t pastUnixMilliseconds) {
  return Difference(pastUnixMilliseconds, GetUnixTimeMilliseconds());
}

std::string TimeUtils::FormatTimestamp(int64_t unixTimeSeconds) {
  return engine::TextFormat::FormatDate(FromUnixTimeSeconds(unixTimeSeconds), "yyyy-MM-dd HH:mm:ss");
}

std::string TimeUtils::FormatElapsedTime(double seconds) {
  int64_t ms = SpanMilliseconds(seconds);
  // Each total is reduced by the size of the next larger unit: 93784 s gives "1d 2h 3m 4s". A
  // negative span carries the sign on its nonzero parts: -90 gives "0d 0h -1m -30s".
  return fmt::format("{}d {}h {}m {}s", ms / kMsPerDay, ms / kMsPerHour % 24, ms / kMsPerMinute % 60,
                     ms / kMsPerSecond % 60);
}

std::string TimeUtils::FormatElapsedTimeShort(double seconds) {
  int64_t ms = SpanMilliseconds(seconds);
  // Whole totals compare as the fractional ones do: a total of at least 1 is a whole part of at least 1.
  if (ms / kMsPerDay >= 1) return fmt::format("{}d {}h", ms / kMsPerDay, ms / kMsPerHour % 24);
  // Smaller units are dropped, not rounded: 3725 s gives "1h 2m".
  if (ms / kMsPerHour >= 1) return fmt::format("{}h {}m", ms / kMsPerHour, ms / kMsPerMinute % 60);
  if (ms / kMsPerMinute >= 1) return fmt::format("{}m {}s", ms / kMsPerMinute, ms / kMsPerSecond % 60);
  return fmt::format("{}s", ms / kMsPerSecond % 60);
}

double TimeUtils::GetDurationSeconds(int64_t startUnix, int64_t endUnix) {
  return Difference(startUnix, endUnix);
}

double TimeUtils::GetDurationMilliseconds(int64_t startUnix, int64_t endUnix) {
  return Difference(startUnix, endUnix);
}

float TimeUtils::GetProgress01(int64_t startUnix, int64_t endUnix, int64_t currentUnix) {
  double span = Difference(startUnix, endUnix);
  // An empty or reversed span counts as complete, which also keeps zero out of the division.
  if (span <= 0) return 1.0f;
  // From 100 to 300, a current time of 150 gives 0.25; times before 100 give 0 and times after 300
  // give 1.
  float quotient = static_cast<float>(Difference(startUnix, currentUnix)) / static_cast<float>(span);
  if (quotient < 0) return 0.0f;
  return std::min(quotient, 1.0f);
}

bool TimeUtils::HasExpired(int64_t startUnix, double durationSeconds) {
  // A start in the future gives a negative elapsed time, so even a duration of 0 has not expired
  // yet. A NaN duration never expires.
  return GetElapsedSeconds(startUnix) >= durationSeconds;
}

int64_t TimeUtils::AddSeconds(int64_t unixTime, double seconds) {
  return SaturatingAdd(unixTime, seconds);
}

int64_t TimeUtils::AddMinutes(int64_t unixTime, double minutes) {
  // The amount is converted to seconds, so unixTime must be in seconds: 1.5 minutes adds 90.
  return SaturatingAdd(unixTime, minutes * 60.0);
}

int64_t TimeUtils::AddHours(int64_t unixTime, double hours) {
  return SaturatingAdd(unixTime, hours * 3600.0);
}

int64_t TimeUtils::AddDays(int64_t unixTime, double days) {
  return SaturatingAdd(unixTime, days * 86400.0);
}

int64_t TimeUtils::ClampUnixTime(int64_t unixTime, int64_t min, int64_t max) {
  // The upper limit is applied last, so it wins if min exceeds max.
  return std::min(std::max(unixTime, min), max);
}

int TimeUtils::GetDaysDifference(int64_t unixA, int64_t unixB) {
  return DaysOrHours(unixA, unixB, 86400);
}

int TimeUtils::GetHoursDifference(int64_t unixA, int64_t unixB) {
  return DaysOrHours(unixA, unixB, 3600);
}

}  // namespace ostrel
