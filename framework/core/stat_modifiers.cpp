/*
 * Applies the modifier kinds to a controller's stats, one tick per call. Timed kinds sum deltaTime
 * in _elapsed, which decides when they stop, and the _applied and _takenBack flags keep one-time
 * changes from repeating.
 */
#include "framework/core/stat_modifiers.h"

namespace ostrel {

void FlatModifier::Apply(IStatController& controller, float) {
  controller.ModifyStat(StatId(), _value);
}

void PercentModifier::Apply(IStatController& controller, float deltaTime) {
  if (_duration > 0) {
    if (_elapsed >= _duration) return;
    // A stat of 100 with 0.2 over 2 s in 0.5 s ticks goes to 105, then 110.25.
    controller.ModifyStat(StatId(), controller.GetStat(StatId()) * _percentValue / _duration * deltaTime);
    _elapsed += deltaTime;
    return;
  }
  if (_applied) return;
  controller.ModifyStat(StatId(), controller.GetStat(StatId()) * _percentValue);
  _elapsed = _duration;
  _applied = true;
}

void OverTimeModifier::Apply(IStatController& controller, float deltaTime) {
  if (_elapsed >= _duration) return;
  // 10 over 1 s in 0.4 s ticks adds 4 three times.
  controller.ModifyStat(StatId(), _value / _duration * deltaTime);
  _elapsed += deltaTime;
}

void FlatOverTimeModifier::Apply(IStatController& controller, float deltaTime) {
  if (!_applied) {
    controller.ModifyStat(StatId(), _value);
    _applied = true;
  }
  _elapsed += deltaTime;
  // Also when Elapsed was already past Duration (a restored record): the amount must not stay for good.
  if (_elapsed >= _duration && !_takenBack) {
    controller.ModifyStat(StatId(), -_value);
    _takenBack = true;
  }
}

}  // namespace ostrel
