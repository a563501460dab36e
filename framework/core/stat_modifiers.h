#pragma once
// Numeric stats changed by modifiers. A modifier adds a flat amount or a share of the stat, at once or spread
// over a duration, or adds an amount for a duration and takes it back at the end. Its owner (a StatController)
// calls Apply each tick with the tick's seconds and drops it once it reports IsExpired. Durations and elapsed
// times are seconds; a percent value is a fraction of the stat (0.2 adds a fifth of it).

#include <string>

namespace ostrel {

/// Saved by number: the values must not change.
enum class StatModifierType : int { Flat = 0, Percent = 1, OverTime = 2, PercentOverTime = 3, FlatOverTime = 4 };

class IStatController {
 public:
  virtual ~IStatController() = default;
  /// Adds `value` to the named stat, creating it at 0 first.
  virtual void ModifyStat(const std::string& statId, float value) = 0;
  /// The stat's value; 0 for an id never modified.
  virtual float GetStat(const std::string& statId) const = 0;
};

class IStatModifier {
 public:
  virtual ~IStatModifier() = default;
  virtual const std::string& StatId() const = 0;
  /// What granted the modifier; it only travels with it.
  virtual const std::string& SourceId() const = 0;
  virtual StatModifierType ModifierType() const = 0;
  virtual float Value() const = 0;
  virtual bool IsExpired() const = 0;
  virtual void Apply(IStatController& controller, float deltaTime) = 0;
};

/// Shared by the kinds: the stat it changes and what granted it, fixed at construction.
class StatModifierBase : public IStatModifier {
 public:
  const std::string& StatId() const override { return _statId; }
  const std::string& SourceId() const override { return _sourceId; }

 protected:
  StatModifierBase(std::string statId, std::string sourceId)
      : _statId(std::move(statId)), _sourceId(std::move(sourceId)) {}

 private:
  std::string _statId;
  std::string _sourceId;
};

/// Shared by the kinds that run for a duration: seconds given and seconds run so far (restored from a save).
class TimedStatModifier : public StatModifierBase {
 public:
  float Duration() const { return _duration; }
  float Elapsed() const { return _elapsed; }
  void SetElapsed(float elapsed) { _elapsed = elapsed; }
  bool IsExpired() const override { return _elapsed >= _duration; }

 protected:
  TimedStatModifier(std::string statId, std::string sourceId, float duration)
      : StatModifierBase(std::move(statId), std::move(sourceId)), _duration(duration) {}

  float _duration;
  float _elapsed = 0;
};

/// Adds its value once; always expired, so a controller applies it at once and never keeps it.
class FlatModifier : public StatModifierBase {
 public:
  FlatModifier(std::string statId, float value, std::string sourceId = {})
      : StatModifierBase(std::move(statId), std::move(sourceId)), _value(value) {}
  StatModifierType ModifierType() const override { return StatModifierType::Flat; }
  float Value() const override { return _value; }
  bool IsExpired() const override { return true; }
  void Apply(IStatController& controller, float deltaTime) override;

 private:
  float _value;
};

/// Without a duration (0 or below) it adds PercentValue of the stat once. With one, each tick adds
/// PercentValue / Duration x deltaTime of the stat's current value, so the share compounds over the duration.
class PercentModifier : public TimedStatModifier {
 public:
  PercentModifier(std::string statId, float percentValue, std::string sourceId = {}, float duration = 0)
      : TimedStatModifier(std::move(statId), std::move(sourceId), duration), _percentValue(percentValue) {}
  StatModifierType ModifierType() const override {
    return _duration > 0 ? StatModifierType::PercentOverTime : StatModifierType::Percent;
  }
  float Value() const override { return _percentValue; }
  float PercentValue() const { return _percentValue; }
  /// Timed: once Elapsed reaches Duration. Untimed: once applied.
  bool IsExpired() const override { return _duration > 0 ? _elapsed >= _duration : _applied; }
  void Apply(IStatController& controller, float deltaTime) override;

 private:
  float _percentValue;
  bool _applied = false;
};

/// Spreads Value over Duration: each tick adds Value / Duration x deltaTime while Elapsed is below Duration.
/// The last tick is not trimmed, so the total can pass Value by up to one tick's share. A duration of 0 or
/// below adds nothing and expires at once.
class OverTimeModifier : public TimedStatModifier {
 public:
  OverTimeModifier(std::string statId, float value, float duration, std::string sourceId = {})
      : TimedStatModifier(std::move(statId), std::move(sourceId), duration), _value(value) {}
  StatModifierType ModifierType() const override { return StatModifierType::OverTime; }
  float Value() const override { return _value; }
  void Apply(IStatController& controller, float deltaTime) override;

 private:
  float _value;
};

/// Adds Value on its first tick and takes it back on the tick that brings Elapsed to Duration or beyond. A
/// duration of 0 or below gives and takes back in the same tick.
class FlatOverTimeModifier : public TimedStatModifier {
 public:
  FlatOverTimeModifier(std::string statId, float value, float duration, std::string sourceId = {})
      : TimedStatModifier(std::move(statId), std::move(sourceId), duration), _value(value) {}
  StatModifierType ModifierType() const override { return StatModifierType::FlatOverTime; }
  float Value() const override { return _value; }
  void Apply(IStatController& controller, float deltaTime) override;

 private:
  float _value;
  bool _applied = false;    // Value has been added
  bool _takenBack = false;  // and subtracted again
};

}  // namespace ostrel
