#pragma once
// The device's vibrator, as a handheld offers it: the system's API level, the current activity and the
// vibrator service it hands out, and the engine's default handheld buzz. Level 26 and later take vibration
// effects with per-pulse strengths; earlier levels only timed vibrations.
//
// LocalVibratorPlatform is the local implementation. It pretends whatever a test sets (API level, no activity,
// no vibrator, no amplitude control, look-ups that fail), keeps every request it was given, and plays them on
// the desktop's first rumble device when there is one; a desktop without one plays nothing.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A vibration as the service plays it: one shot, a timed waveform, or one of the device's predefined effects.
struct VibrationEffect {
  enum class Kind { OneShot, Waveform, Predefined };
  Kind kind = Kind::OneShot;
  std::vector<int64_t> timings;  ///< Milliseconds: off, on, off, on ... (a one-shot holds its single length).
  std::vector<int> amplitudes;   ///< 1..255 per timing; empty: the device's default strength.
  int repeat = -1;               ///< Index the waveform repeats from; -1 plays it once.
  int effectId = 0;              ///< Predefined effects only.
};

class IVibrator {
 public:
  virtual ~IVibrator() = default;
  virtual bool HasVibrator() = 0;
  virtual bool HasAmplitudeControl() = 0;
  /// Timed vibrations of levels below 26.
  virtual void Vibrate(int64_t milliseconds) = 0;
  virtual void Vibrate(const std::vector<int64_t>& pattern, int repeat) = 0;
  /// Effects of level 26 and later.
  virtual void Vibrate(const VibrationEffect& effect) = 0;
  virtual void Cancel() = 0;
};

/// What the haptics module reaches on the device. The look-ups may throw std::runtime_error.
class IVibratorPlatform {
 public:
  virtual ~IVibratorPlatform() = default;
  /// True on a handheld that has a vibrator service to ask; false on the desktop without a rumble device.
  virtual bool IsHandheld() = 0;
  virtual int ApiLevel() = 0;
  virtual bool HasActivity() = 0;
  /// The activity's vibrator service; none when it has none.
  virtual std::shared_ptr<IVibrator> VibratorService() = 0;
  /// The effects' default strength (level 26 and later).
  virtual int DefaultAmplitude() = 0;
  /// The engine's default handheld vibration; needs no service.
  virtual void VibrateDefault() = 0;
};

/// A request the local vibrator received, in order.
struct VibratorRequest {
  enum class Kind { Timed, Pattern, Effect, Cancel, Default };
  Kind kind = Kind::Timed;
  int64_t milliseconds = 0;      ///< Timed.
  std::vector<int64_t> pattern;  ///< Pattern.
  int repeat = -1;               ///< Pattern.
  VibrationEffect effect;        ///< Effect.
};

class LocalVibratorPlatform : public IVibratorPlatform, public std::enable_shared_from_this<LocalVibratorPlatform> {
 public:
  /// `useRumble`: play on the desktop's first rumble device, and count as a handheld with a vibrator only when
  /// one is there. Without it the platform plays nothing and reports what the fields below say.
  explicit LocalVibratorPlatform(bool useRumble = false);
  ~LocalVibratorPlatform() override;

  bool IsHandheld() override;
  int ApiLevel() override;
  bool HasActivity() override;
  std::shared_ptr<IVibrator> VibratorService() override;
  int DefaultAmplitude() override;
  void VibrateDefault() override;

  // What it pretends.
  bool handheld = true;
  int apiLevel = 26;
  bool activity = true;
  bool vibrator = true;  ///< The service exists and says it has a vibrator.
  bool amplitudeControl = true;
  int defaultAmplitude = 255;
  bool failApiLevel = false;  ///< The level look-up throws.
  bool failActivity = false;  ///< The activity look-up throws.
  bool failService = false;   ///< The service look-up throws.
  bool failDefaultAmplitude = false;

  std::vector<VibratorRequest> requests;
  int serviceLookups = 0;

  /// Plays a request on the rumble device when there is one.
  void Play(const VibratorRequest& request);

 private:
  struct Rumble;
  std::unique_ptr<Rumble> rumble;
};

}  // namespace engine
