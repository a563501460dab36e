/*
 * Renders a note sample by sample: the swept and vibrato-bent pitch becomes a phase step, the step
 * drives the oscillator or noise generator, and the result passes through the optional filters
 * before volume and envelope scale it. Phases, noise state and filter memory carry over from one
 * sample to the next, so samples must be computed in order.
 */
#include "tools/synth/voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr float kMinAttack = 0.002f;  // seconds: any faster and the note starts with a click
constexpr float kMinRelease = 0.005f;

/// The band-limiting correction of a unit step at phase 0 (polyBLEP), `t` in cycles.
double Blep(double t, double step) {
  // Just after the step the correction runs from -1 up to 0, and just before it from 0 up to 1. A
  // saw at t = 0 thus gives -1 - (-1) = 0, the middle of its jump.
  if (t < step) {
    t /= step;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - step) {
    t = (t - 1.0) / step;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

/// xorshift32: small, fast and the same everywhere.
float Noise(uint32_t& state) {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

}  // namespace

float Envelope::Level(float t, float gate) const {
  const float attack = std::max(this->attack, kMinAttack);
  const float release = std::max(this->release, kMinRelease);
  auto held = [&](float at) {
    if (at < attack) return at / attack;
    at -= attack;
    if (at < decay) return 1.0f - (1.0f - sustain) * (decay > 0 ? at / decay : 1.0f);
    return sustain;
  };
  if (t < 0) return 0;
  if (t < gate) return held(t);
  // Release starts from the level reached at the gate, not from sustain: with attack 0.1 and gate
  // 0.05 it fades from 0.5, so a short note doesn't jump.
  const float from = held(gate);
  const float after = t - gate;
  if (after >= release) return 0;
  return from * (1.0f - after / release);
}

float Oscillate(Wave wave, double phase, double step, float duty) {
  double t = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine:
      return static_cast<float>(std::sin(kTwoPi * t));
    case Wave::Triangle:
      return static_cast<float>(t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t);
    case Wave::Saw:
      return static_cast<float>(2.0 * t - 1.0 - Blep(t, step));
    case Wave::Square: {
      double value = t < duty ? 1.0 : -1.0;
      value += Blep(t, step);
      double falling = t - duty;
      // Wraps to the distance past the falling edge: t = 0.25 with duty 0.5 gives 0.75.
      falling -= std::floor(falling);
      value -= Blep(falling, step);
      return static_cast<float>(value);
    }
    case Wave::Noise:
      return 0;  // drawn by the caller from its seeded generator
  }
  return 0;
}

OnePole::OnePole(float cutoffHz, int rate)
    : coefficient(static_cast<float>(1.0 - std::exp(-kTwoPi * cutoffHz / rate))) {}

std::vector<float> RenderNote(const Voice& voice, float frequency, float gate, int rate, uint32_t seed) {
  const float total = gate + std::max(voice.envelope.release, kMinRelease);
  std::vector<float> out(static_cast<size_t>(std::ceil(std::max(0.0f, total) * rate)));
  const float sweepTime = voice.sweepTime > 0 ? voice.sweepTime : std::max(gate, 1e-3f);
  OnePole low(voice.lowpass > 0 ? voice.lowpass : 1.0f, rate);
  OnePole high(voice.highpass > 0 ? voice.highpass : 1.0f, rate);
  // Xorshift never leaves state 0, so a zero seed needs a replacement.
  uint32_t noise = seed ? seed : 0x9e3779b9u;
  double phase = 0, modPhase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / rate;
    double f = frequency * std::pow(voice.sweepRatio, std::min(t / sweepTime, 1.0f));
    if (voice.vibratoDepth > 0) f *= 1.0 + voice.vibratoDepth * std::sin(kTwoPi * voice.vibratoRate * t);
    // Capping at half a cycle keeps the two correction ranges in Blep from overlapping.
    const double step = std::min(f / rate, 0.5);
    double value;
    if (voice.wave == Wave::Noise) {
      value = Noise(noise);
    } else {
      // FM offsets a copy, in cycles rather than radians, so the carrier's own phase doesn't
      // accumulate it.
      double shifted = phase;
      if (voice.fmRatio > 0) shifted += voice.fmIndex / kTwoPi * std::sin(kTwoPi * modPhase);
      value = Oscillate(voice.wave, shifted, step, voice.duty);
    }
    // Summing steps keeps the phase continuous while the pitch changes.
    phase += step;
    modPhase += step * voice.fmRatio;
    if (voice.lowpass > 0) value = low.LowPass(static_cast<float>(value));
    if (voice.highpass > 0) value = high.HighPass(static_cast<float>(value));
    out[i] = static_cast<float>(value) * voice.volume * voice.envelope.Level(t, gate);
  }
  if (!out.empty()) out.back() = 0;  // the release lands exactly on silence
  return out;
}

}  // namespace synth
