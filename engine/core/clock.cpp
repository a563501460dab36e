/*
 * Converts between UTC text and Unix milliseconds, in whole seconds both ways.
 */
#include "engine/core/clock.h"

#include <cstdio>
#include <ctime>

namespace engine {

bool Clock::ParseIso(const std::string& text, int64_t& unixMs) {
  int y, mo, d, h, mi, s;
  char z = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &z) != 7 || z != 'Z')
    return false;
  // Second 60 is let through for leap seconds; timegm carries it into the next minute.
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60) return false;
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  unixMs = static_cast<int64_t>(timegm(&tm)) * 1000;
  return true;
}

std::string Clock::FormatIso(int64_t unixMs) {
  // The milliseconds are dropped: 1999 prints as 1970-01-01T00:00:01Z.
  std::time_t t = static_cast<std::time_t>(unixMs / 1000);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buffer;
}

}  // namespace engine
