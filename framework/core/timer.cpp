/*
 * Keeps a running flag that handlers of the start and stop events see already updated, and moves
 * time only while it is set.
 */
#include "framework/core/timer.h"

namespace ostrel {

void Timer::Start() {
  Time = _initialTime;
  if (_isRunning) return;
  _isRunning = true;
  OnTimerStart.Raise();
}

void Timer::Stop() {
  if (!_isRunning) return;
  _isRunning = false;
  OnTimerStop.Raise();
}

void CountdownTimer::Tick(float deltaTime) {
  if (!IsRunning()) return;
  if (Time > 0) Time -= deltaTime;
  // Checked after the subtraction, so a countdown started at 0 stops on its first tick.
  if (Time <= 0) Stop();
}

void StopwatchTimer::Tick(float deltaTime) {
  if (IsRunning()) Time += deltaTime;
}

}  // namespace ostrel
