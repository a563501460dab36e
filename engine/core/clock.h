#pragma once
// The wall clock (UTC). Injected, so the driver and tests decide what time it is; the game never reads the
// system clock directly.

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  /// Milliseconds since 1970-01-01T00:00:00Z.
  virtual int64_t NowUnixMs() const = 0;
  /// 100 ns ticks since 0001-01-01T00:00:00Z, the unit saved dates use.
  int64_t NowTicks() const { return UnixMsToTicks(NowUnixMs()); }
  /// The local time zone's name; the clock is UTC everywhere in the game.
  virtual std::string TimeZoneName() const { return "UTC"; }

  static constexpr int64_t kTicksAtUnixEpoch = 621355968000000000LL;
  static constexpr int64_t UnixMsToTicks(int64_t ms) { return kTicksAtUnixEpoch + ms * 10000; }
  static constexpr int64_t TicksToUnixMs(int64_t ticks) { return (ticks - kTicksAtUnixEpoch) / 10000; }
  /// Parses "2027-01-01T09:00:00Z"; returns false on anything else.
  static bool ParseIso(const std::string& text, int64_t& unixMs);
  static std::string FormatIso(int64_t unixMs);
};

class SystemClock : public Clock {
 public:
  int64_t NowUnixMs() const override {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  }
};

/// A clock that moves only when told: the driver advances it with every frame and with `clock +SECONDS`.
class ManualClock : public Clock {
 public:
  explicit ManualClock(int64_t startUnixMs) : now(startUnixMs) {}
  int64_t NowUnixMs() const override { return now; }
  /// Carries the part of a millisecond it cannot show yet, so 60 frames of 1/60 s make exactly one second.
  void Advance(double seconds) {
    carry += seconds * 1000.0;
    auto whole = static_cast<int64_t>(std::floor(carry));
    now += whole;
    carry -= static_cast<double>(whole);
  }
  void Set(int64_t unixMs) {
    now = unixMs;
    carry = 0;
  }

 private:
  int64_t now;
  double carry = 0;
};

}  // namespace engine
