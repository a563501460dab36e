/*
 * Records vibration requests and plays an approximation of them on a rumble device through SDL.
 * The service that VibratorService hands out turns each call into a VibratorRequest and passes it
 * to the platform's Play, as VibrateDefault does directly. Play stores the request, and if a
 * device is open, PulseOf reduces it to one strength and one length.
 */
#include "engine/services/vibrator.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {
constexpr int64_t kDefaultBuzzMs = 400;  ///< The handheld default vibration's length.
constexpr float kDefaultBuzzStrength = 0.75f;
constexpr int kMaxAmplitude = 255;

VibratorRequest RequestOf(VibratorRequest::Kind kind) {
  VibratorRequest r;
  r.kind = kind;
  return r;
}

/// The vibrator service the local platform hands out: it asks the platform what it pretends and records.
class LocalVibrator : public IVibrator {
 public:
  explicit LocalVibrator(std::shared_ptr<LocalVibratorPlatform> platform) : platform(std::move(platform)) {}
  bool HasVibrator() override { return platform->vibrator; }
  bool HasAmplitudeControl() override { return platform->amplitudeControl; }
  void Vibrate(int64_t milliseconds) override {
    VibratorRequest r;
    r.kind = VibratorRequest::Kind::Timed;
    r.milliseconds = milliseconds;
    platform->Play(r);
  }
  void Vibrate(const std::vector<int64_t>& pattern, int repeat) override {
    VibratorRequest r;
    r.kind = VibratorRequest::Kind::Pattern;
    r.pattern = pattern;
    r.repeat = repeat;
    platform->Play(r);
  }
  void Vibrate(const VibrationEffect& effect) override {
    VibratorRequest r;
    r.kind = VibratorRequest::Kind::Effect;
    r.effect = effect;
    platform->Play(r);
  }
  void Cancel() override { platform->Play(RequestOf(VibratorRequest::Kind::Cancel)); }

 private:
  // Shared ownership: a vibrator that a caller still holds keeps the platform alive.
  std::shared_ptr<LocalVibratorPlatform> platform;
};

/// A rumble device plays one strength for one length: a pattern becomes its summed pulses at its strongest.
void PulseOf(const VibratorRequest& r, float& strength, uint32_t& ms) {
  auto pulses = [&](const std::vector<int64_t>& timings, const std::vector<int>& amplitudes) {
    int64_t on = 0;
    int strongest = 0;
    // Odd entries are the pulses, even ones the pauses, which are left out. {0, 100, 50, 200}
    // gives 300 ms; with amplitudes {0, 64, 0, 128} the strength is 128 / 255, about 0.5. The
    // repeat index has no effect here.
    for (size_t i = 1; i < timings.size(); i += 2) {
      on += std::max<int64_t>(0, timings[i]);
      // A pulse without an amplitude counts as full strength, so plain patterns play at 1.
      strongest = std::max(strongest, i < amplitudes.size() ? amplitudes[i] : kMaxAmplitude);
    }
    ms = static_cast<uint32_t>(on);
    strength = static_cast<float>(strongest) / kMaxAmplitude;
  };
  switch (r.kind) {
    case VibratorRequest::Kind::Timed:
      ms = static_cast<uint32_t>(std::max<int64_t>(0, r.milliseconds));
      strength = 1;
      break;
    case VibratorRequest::Kind::Pattern:
      pulses(r.pattern, {});
      break;
    case VibratorRequest::Kind::Effect:
      if (r.effect.kind == VibrationEffect::Kind::OneShot) {
        // A one-shot without a timing gets 0 ms, which Play treats as a stop.
        ms = r.effect.timings.empty() ? 0 : static_cast<uint32_t>(std::max<int64_t>(0, r.effect.timings[0]));
        int amplitude = r.effect.amplitudes.empty() ? kMaxAmplitude : r.effect.amplitudes[0];
        strength = static_cast<float>(amplitude) / kMaxAmplitude;
      } else if (r.effect.kind == VibrationEffect::Kind::Waveform) {
        pulses(r.effect.timings, r.effect.amplitudes);
      } else {
        ms = 30, strength = 0.5f;  // a tick: the desktop has no predefined effects
      }
      break;
    case VibratorRequest::Kind::Default:
      ms = kDefaultBuzzMs, strength = kDefaultBuzzStrength;
      break;
    case VibratorRequest::Kind::Cancel:
      // Zero length and strength make Play stop the device.
      ms = 0, strength = 0;
      break;
  }
}
}  // namespace

// Created only after the haptic subsystem has started, so the destructor's quit matches one
// successful start. The device is closed first, while the subsystem is still up.
struct LocalVibratorPlatform::Rumble {
  SDL_Haptic* device = nullptr;
  ~Rumble() {
    if (device) SDL_HapticClose(device);
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  }
};

LocalVibratorPlatform::LocalVibratorPlatform(bool useRumble) {
  if (!useRumble) return;
  // Both stay false on the early return below and turn true only when a usable device has been
  // found.
  handheld = vibrator = false;
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;
  rumble = std::make_unique<Rumble>();
  // Stops at the first device that opens, supports rumble and initialises; one that opens but
  // fails a later step is closed again at once.
  for (int i = 0; i < SDL_NumHaptics() && !rumble->device; ++i) {
    SDL_Haptic* device = SDL_HapticOpen(i);
    if (device && SDL_HapticRumbleSupported(device) == SDL_TRUE && SDL_HapticRumbleInit(device) == 0) {
      rumble->device = device;
    } else if (device) {
      SDL_HapticClose(device);
    }
  }
  handheld = vibrator = rumble->device != nullptr;
}

// Defined here, where Rumble is complete, because the unique_ptr has to be able to delete it.
LocalVibratorPlatform::~LocalVibratorPlatform() = default;

bool LocalVibratorPlatform::IsHandheld() {
  return handheld;
}

int LocalVibratorPlatform::ApiLevel() {
  if (failApiLevel) throw std::runtime_error("the system's API level cannot be read");
  return apiLevel;
}

bool LocalVibratorPlatform::HasActivity() {
  if (failActivity) throw std::runtime_error("the current activity cannot be read");
  return activity;
}

std::shared_ptr<IVibrator> LocalVibratorPlatform::VibratorService() {
  // Counted before the possible throw, so failed look-ups are included.
  ++serviceLookups;
  if (failService) throw std::runtime_error("the vibrator service cannot be reached");
  // Each call gives a new vibrator on the same platform. The platform itself must be owned by a
  // shared_ptr, or shared_from_this throws.
  return std::make_shared<LocalVibrator>(shared_from_this());
}

int LocalVibratorPlatform::DefaultAmplitude() {
  if (failDefaultAmplitude) throw std::runtime_error("the default amplitude cannot be read");
  return defaultAmplitude;
}

void LocalVibratorPlatform::VibrateDefault() {
  Play(RequestOf(VibratorRequest::Kind::Default));
}

void LocalVibratorPlatform::Play(const VibratorRequest& request) {
  // Stored before the device check, so the record is complete on a desktop without rumble as well.
  requests.push_back(request);
  if (!rumble || !rumble->device) return;
  float strength = 0;
  uint32_t ms = 0;
  PulseOf(request, strength, ms);
  if (ms == 0 || strength <= 0) {
    SDL_HapticRumbleStop(rumble->device);
  } else {
    // SDL takes a strength from 0 to 1, so an amplitude above 255 is cut to full strength.
    SDL_HapticRumblePlay(rumble->device, std::clamp(strength, 0.0f, 1.0f), ms);
  }
}

}  // namespace engine
