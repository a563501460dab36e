#pragma once
// Owner-driven timers: plain objects that count time only when their owner feeds them elapsed seconds through
// Tick (typically once a frame with the frame's delta time). Start and Stop raise OnTimerStart and OnTimerStop;
// Pause and Resume change the running state silently. Times are in seconds.

#include "engine/object/event.h"

namespace ostrel {

class Timer {
 public:
  virtual ~Timer() = default;

  /// Remaining seconds for a countdown, elapsed seconds for a stopwatch.
  float Time = 0;
  engine::Event<> OnTimerStart;
  engine::Event<> OnTimerStop;

  bool IsRunning() const { return _isRunning; }
  /// Time over the starting time; 0 while the starting time is 0 (always so for a stopwatch).
  float Progress() const { return _initialTime == 0 ? 0.0f : Time / _initialTime; }

  /// Rewinds to the starting time; raises OnTimerStart only when the timer was not running.
  void Start();
  /// Raises OnTimerStop only when the timer was running.
  void Stop();
  void Pause() { _isRunning = false; }
  void Resume() { _isRunning = true; }
  virtual void Tick(float deltaTime) = 0;

 protected:
  explicit Timer(float value) : _initialTime(value) {}

  float _initialTime;

 private:
  bool _isRunning = false;
};

/// Counts down from its length and stops itself on the first tick that leaves it at 0 or below. The time is not
/// clamped, so it can end below 0.
class CountdownTimer : public Timer {
 public:
  explicit CountdownTimer(float value) : Timer(value) {}
  void Tick(float deltaTime) override;
  bool IsFinished() const { return Time <= 0; }
  /// Back to the starting time; the running state stays and no callback is raised.
  void Reset() { Time = _initialTime; }
  /// A new starting time, which becomes the current time too.
  void Reset(float newTime) {
    _initialTime = newTime;
    Time = newTime;
  }
};

/// Counts up from 0 while running.
class StopwatchTimer : public Timer {
 public:
  StopwatchTimer() : Timer(0) {}
  void Tick(float deltaTime) override;
  void Reset() { Time = 0; }
  float GetTime() const { return Time; }
};

}  // namespace ostrel
