/*
 * Turns haptic requests into calls on a vibrator that is fetched once from the platform and kept
 * in shared state. The duration, pattern and predefined calls run Init first and leave when there
 * is no vibrator. The duration and pattern calls then choose by API level: newer devices get an
 * effect object sent through Play, older ones get bare timings. The private playing functions use
 * the vibrator pointer unchecked, so they may be called only after HasVibrator has returned true.
 */
#include "framework/presentation/haptics/vibration.h"

#include <algorithm>

#include "engine/core/static_state.h"

namespace ostrel {

namespace {
constexpr int kMinAmplitude = 1;
constexpr int kMaxAmplitude = 255;

// The defaults hold until Init has read the device: API level 1 selects the legacy calls, and the
// default strength is the full one.
struct State {
  std::shared_ptr<engine::IVibratorPlatform> platform;
  std::shared_ptr<engine::IVibrator> _vibrator;
  bool _isInitialized = false;
  int _apiLevel = 1;
  int _defaultAmplitude = kMaxAmplitude;
  bool enabled = true;
};
State& GetState() {
  return engine::ResettableState<State>();
}

engine::IVibratorPlatform& Platform() {
  State& s = GetState();
  if (!s.platform) s.platform = std::make_shared<engine::LocalVibratorPlatform>(true);
  return *s.platform;
}
}  // namespace

bool& Vibration::Enabled() {
  return GetState().enabled;
}

void VibrationAndroid::SetPlatform(std::shared_ptr<engine::IVibratorPlatform> platform) {
  State& s = GetState();
  // Replaces the whole state, so the old vibrator and API level are dropped and the next request
  // initialises again. The enabled switch returns to true as well. If the new platform is null,
  // Platform makes the local one at the next use.
  s = State{};
  s.platform = std::move(platform);
}

bool VibrationAndroid::_isInitialized() {
  return GetState()._isInitialized;
}
int VibrationAndroid::_apiLevel() {
  return GetState()._apiLevel;
}
int VibrationAndroid::_defaultAmplitude() {
  return GetState()._defaultAmplitude;
}

void VibrationAndroid::Init() {
  State& s = GetState();
  if (s._isInitialized) return;
  engine::IVibratorPlatform& platform = Platform();
  // Leaves the module uninitialised, so a platform that is not a handheld is asked again at each
  // request.
  if (!platform.IsHandheld()) return;
  // Must come before the vibrator look-up, because the effect support test below reads this level.
  s._apiLevel = platform.ApiLevel();  // a failure here or at the activity reaches the caller
  if (platform.HasActivity()) {
    try {
      // Stored before the default strength is read: if only that second query throws, the vibrator
      // is kept and the default stays at 255.
      s._vibrator = platform.VibratorService();
      if (_isSupportVibrationEffect())
        s._defaultAmplitude = std::clamp(platform.DefaultAmplitude(), kMinAmplitude, kMaxAmplitude);
    } catch (const std::exception&) {
      // A device that will not hand out its vibrator simply does not vibrate.
    }
  }
  // Set even without an activity or after a failed look-up, so neither is retried; later requests
  // then stop at HasVibrator.
  s._isInitialized = true;
}

void VibrationAndroid::Vibrate(VibrationType type) {
  switch (type) {
    case VibrationType::Default:
      // Skips Init and the vibrator check, since the platform plays this one by itself.
      Platform().VibrateDefault();
      break;
    case VibrationType::ImpactLight:
      Vibrate(_lightDuration, _lightAmplitude, false);
      break;
    case VibrationType::ImpactMedium:
      Vibrate(_mediumDuration, _mediumAmplitude, false);
      break;
    case VibrationType::ImpactHeavy:
      Vibrate(_heavyDuration, _heavyAmplitude, false);
      break;
    case VibrationType::Success:
      // A repeat of -1 plays the pattern once; otherwise it is the index in the pattern to loop
      // from, as on Android. The false leaves a running vibration uncancelled.
      Vibrate(_successPattern, _successPatternAmplitude, -1, false);
      break;
    case VibrationType::Failure:
      Vibrate(_failurePattern, _failurePatternAmplitude, -1, false);
      break;
    case VibrationType::Warning:
      Vibrate(_warningPattern, _warningPatternAmplitude, -1, false);
      break;
  }
}

void VibrationAndroid::Vibrate(int64_t milliseconds, int amplitude, bool cancel) {
  Init();
  if (!HasVibrator()) return;
  if (cancel) Cancel();
  if (!_isSupportVibrationEffect()) {
    // The legacy call has no strength, so the amplitude is dropped here.
    VibrateLegacy(milliseconds);
    return;
  }
  int strength = amplitude;
  // Lack of amplitude control is tested first, so there even 0 becomes 255. With control, 40
  // passes through, 300 and -5 become 255, and 0 takes the device's default.
  if (amplitude < 0 || amplitude > kMaxAmplitude || !HasAmplitudeControl()) {
    strength = kMaxAmplitude;
  } else if (amplitude == 0) {
    strength = _defaultAmplitude();
  }
  VibrateEffect(milliseconds, strength);
}

// The pattern and strengths come by value, so clamping or dropping the strengths does not touch
// the caller's vectors or the shared constants.
void VibrationAndroid::Vibrate(std::vector<int64_t> pattern, std::optional<std::vector<int>> amplitudes, int repeat,
                               bool cancel) {
  Init();
  if (!HasVibrator()) return;
  if (amplitudes && HasAmplitudeControl() && amplitudes->size() == pattern.size()) {
    ClampAmplitudesArray(*amplitudes);
  } else {
    // Strengths that cannot be matched to the timings one to one are dropped as a whole, and the
    // pattern still plays on its timings.
    amplitudes.reset();
  }
  if (cancel) Cancel();
  if (!_isSupportVibrationEffect()) {
    VibrateLegacy(pattern, repeat);
  } else if (amplitudes) {
    VibrateEffect(pattern, *amplitudes, repeat);
  } else {
    VibrateEffect(pattern, repeat);
  }
}

// Does not initialise: before Init has fetched a vibrator, this module has nothing to stop on it.
void VibrationAndroid::Cancel() {
  if (HasVibrator()) GetState()._vibrator->Cancel();
}

// Reports on the vibrator already fetched, so it is false until Init has run.
bool VibrationAndroid::HasVibrator() {
  const auto& vibrator = GetState()._vibrator;
  return vibrator && vibrator->HasVibrator();
}

bool VibrationAndroid::HasAmplitudeControl() {
  const auto& vibrator = GetState()._vibrator;
  // The level is tested before the device is asked, because Android has the amplitude control
  // query only from API level 26 on.
  return vibrator && _isSupportVibrationEffect() && vibrator->HasAmplitudeControl();
}

void VibrationAndroid::VibrateEffectPredefined(int effectId) {
  Init();
  if (!HasVibrator()) return;
  Play(CreateEffect_Predefined(effectId));
}

void VibrationAndroid::VibrateEffect(int64_t milliseconds, int amplitude) {
  Play(CreateEffect_OneShot(milliseconds, amplitude));
}

void VibrationAndroid::VibrateEffect(const std::vector<int64_t>& pattern, int repeat) {
  Play(CreateEffect_Waveform(pattern, repeat));
}

void VibrationAndroid::VibrateEffect(const std::vector<int64_t>& pattern, const std::vector<int>& amplitudes,
                                     int repeat) {
  Play(CreateEffect_Waveform(pattern, amplitudes, repeat));
}

void VibrationAndroid::VibrateLegacy(int64_t milliseconds) {
  GetState()._vibrator->Vibrate(milliseconds);
}

void VibrationAndroid::VibrateLegacy(const std::vector<int64_t>& pattern, int repeat) {
  GetState()._vibrator->Vibrate(pattern, repeat);
}

engine::VibrationEffect VibrationAndroid::CreateEffect_OneShot(int64_t milliseconds, int amplitude) {
  engine::VibrationEffect effect;
  effect.kind = engine::VibrationEffect::Kind::OneShot;
  effect.timings = {milliseconds};
  effect.amplitudes = {amplitude};
  return effect;
}

engine::VibrationEffect VibrationAndroid::CreateEffect_Waveform(const std::vector<int64_t>& pattern, int repeat) {
  engine::VibrationEffect effect;
  effect.kind = engine::VibrationEffect::Kind::Waveform;
  effect.timings = pattern;
  effect.repeat = repeat;
  return effect;
}

// Adds strengths to the timings-only effect. Entry i of one list belongs to entry i of the other;
// Vibrate has checked that the lengths match.
engine::VibrationEffect VibrationAndroid::CreateEffect_Waveform(const std::vector<int64_t>& pattern,
                                                                const std::vector<int>& amplitudes, int repeat) {
  engine::VibrationEffect effect = CreateEffect_Waveform(pattern, repeat);
  effect.amplitudes = amplitudes;
  return effect;
}

engine::VibrationEffect VibrationAndroid::CreateEffect_Predefined(int effectId) {
  engine::VibrationEffect effect;
  effect.kind = engine::VibrationEffect::Kind::Predefined;
  effect.effectId = effectId;
  return effect;
}

void VibrationAndroid::ClampAmplitudesArray(std::vector<int>& amplitudes) {
  for (int& amplitude : amplitudes) amplitude = std::clamp(amplitude, kMinAmplitude, kMaxAmplitude);
}

void VibrationAndroid::Play(const engine::VibrationEffect& effect) {
  GetState()._vibrator->Vibrate(effect);
}

}  // namespace ostrel
