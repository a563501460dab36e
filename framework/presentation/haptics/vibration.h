#pragma once
// Haptic effects through the device's vibrator service (engine/services/vibrator.h): seven named effects,
// one-shots of a length and strength, and timed patterns. From API level 26 on it plays vibration effects with
// strengths; before that, plain timed vibrations, so the impacts differ only in length. On a platform that is
// not a handheld, or without a vibrator, everything but the default vibration does nothing. `Vibration` is the
// entry for game code.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/content/field_codec.h"
#include "engine/services/vibrator.h"

namespace ostrel {

enum class VibrationType {
  Default = 0,
  ImpactLight = 1,
  ImpactMedium = 2,
  ImpactHeavy = 3,
  Success = 4,
  Failure = 5,
  Warning = 6
};

class VibrationAndroid {
 public:
  static constexpr int64_t _lightDuration = 20;  ///< Milliseconds.
  static constexpr int64_t _mediumDuration = 40;
  static constexpr int64_t _heavyDuration = 80;
  static constexpr int _lightAmplitude = 40;  ///< 1..255.
  static constexpr int _mediumAmplitude = 120;
  static constexpr int _heavyAmplitude = 255;
  // Timings are off, on, off, on ... in milliseconds; strength 0 is a pause.
  static inline const std::vector<int64_t> _successPattern{0, _lightDuration, _lightDuration, _heavyDuration};
  static inline const std::vector<int> _successPatternAmplitude{0, _lightAmplitude, 0, _heavyAmplitude};
  static inline const std::vector<int64_t> _warningPattern{0, _heavyDuration, _lightDuration, _mediumDuration};
  static inline const std::vector<int> _warningPatternAmplitude{0, _heavyAmplitude, 0, _mediumAmplitude};
  static inline const std::vector<int64_t> _failurePattern{0,
                                                           _mediumDuration,
                                                           _lightDuration,
                                                           _mediumDuration,
                                                           _lightDuration,
                                                           _heavyDuration,
                                                           _lightDuration,
                                                           _lightDuration};
  static inline const std::vector<int> _failurePatternAmplitude{0, _mediumAmplitude, 0, _mediumAmplitude,
                                                                0, _heavyAmplitude,  0, _lightAmplitude};

  /// Installs the platform for the run (reset with the engine); the local one, on the desktop's rumble device,
  /// is made on first use otherwise.
  static void SetPlatform(std::shared_ptr<engine::IVibratorPlatform> platform);

  /// Fetches the API level, then the activity's vibrator service, once. A failure to read the level or the
  /// activity reaches the caller and leaves the module uninitialised; a failing service look-up is ignored.
  static void Init();
  static void Vibrate(VibrationType type);
  /// One shot; amplitude 0 is the device's default strength, below 0 or above 255 the full one.
  static void Vibrate(int64_t milliseconds, int amplitude = 0, bool cancel = false);
  /// A pattern; strengths are used only with amplitude control and when they match the pattern in length.
  static void Vibrate(std::vector<int64_t> pattern, std::optional<std::vector<int>> amplitudes = std::nullopt,
                      int repeat = -1, bool cancel = false);
  static void Cancel();
  static bool HasVibrator();
  static bool HasAmplitudeControl();
  static void VibrateEffectPredefined(int effectId);

  static bool _isInitialized();
  static int _apiLevel();
  static int _defaultAmplitude();
  /// Vibration effects with strengths exist from API level 26 on.
  static bool _isSupportVibrationEffect() { return _apiLevel() > 25; }

 private:
  static void VibrateEffect(int64_t milliseconds, int amplitude);
  static void VibrateEffect(const std::vector<int64_t>& pattern, int repeat);
  static void VibrateEffect(const std::vector<int64_t>& pattern, const std::vector<int>& amplitudes, int repeat);
  static void VibrateLegacy(int64_t milliseconds);
  static void VibrateLegacy(const std::vector<int64_t>& pattern, int repeat);
  static engine::VibrationEffect CreateEffect_OneShot(int64_t milliseconds, int amplitude);
  static engine::VibrationEffect CreateEffect_Waveform(const std::vector<int64_t>& pattern, int repeat);
  static engine::VibrationEffect CreateEffect_Waveform(const std::vector<int64_t>& pattern,
                                                       const std::vector<int>& amplitudes, int repeat);
  static engine::VibrationEffect CreateEffect_Predefined(int effectId);
  static void ClampAmplitudesArray(std::vector<int>& amplitudes);
  static void Play(const engine::VibrationEffect& effect);
};

/// The entry for game code. `Enabled` is a switch for callers; the operations do not read it.
class Vibration {
 public:
  static bool& Enabled();
  static void Init() { VibrationAndroid::Init(); }
  static void Vibrate(VibrationType type) { VibrationAndroid::Vibrate(type); }
  static bool HasVibrator() { return VibrationAndroid::HasVibrator(); }
};

}  // namespace ostrel

namespace engine {
template <>
struct EnumNames<ostrel::VibrationType> {
  static constexpr std::pair<ostrel::VibrationType, const char*> values[] = {
      {ostrel::VibrationType::Default, "Default"},
      {ostrel::VibrationType::ImpactLight, "ImpactLight"},
      {ostrel::VibrationType::ImpactMedium, "ImpactMedium"},
      {ostrel::VibrationType::ImpactHeavy, "ImpactHeavy"},
      {ostrel::VibrationType::Success, "Success"},
      {ostrel::VibrationType::Failure, "Failure"},
      {ostrel::VibrationType::Warning, "Warning"}};
};
}  // namespace engine
