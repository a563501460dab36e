#pragma once
// One synthesised note: an oscillator with a pitch sweep and optional frequency modulation, shaped by an
// ADSR envelope and one-pole filters. Everything here is deterministic: noise comes from a seeded generator,
// so a recipe always builds the same file.

#include <cstdint>
#include <vector>

namespace synth {

enum class Wave { Sine, Square, Saw, Triangle, Noise };

/// Attack, decay and release in seconds; sustain is a level in 0..1 held until the note's gate closes.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.7f;
  float release = 0.05f;
  /// Level at `t` seconds into a note whose gate closes after `gate` seconds; 0 once the release is over.
  float Level(float t, float gate) const;
};

struct Voice {
  Wave wave = Wave::Sine;
  float volume = 1;
  float duty = 0.5f;     ///< Square waves: fraction of the cycle spent high.
  float sweepRatio = 1;  ///< The pitch glides exponentially to frequency * sweepRatio ...
  float sweepTime = -1;  ///< ... over this many seconds (negative: the whole gate).
  float fmRatio = 0;     ///< Modulator frequency over carrier frequency; 0 switches FM off.
  float fmIndex = 0;     ///< Peak phase deviation in radians.
  float lowpass = 0;     ///< One-pole cut-off in Hz; 0 is none.
  float highpass = 0;
  float vibratoRate = 0;   ///< Hz.
  float vibratoDepth = 0;  ///< Fraction of the frequency.
  Envelope envelope;
};

/// Renders one note of `gate` seconds plus its release at `frequency` Hz. Starts and ends at zero.
std::vector<float> RenderNote(const Voice& voice, float frequency, float gate, int rate, uint32_t seed);

/// The wave's value at `phase` (cycles, any real) for a phase step of `step` cycles per sample; square and saw
/// use a band-limited step so high notes do not alias.
float Oscillate(Wave wave, double phase, double step, float duty);

/// A one-pole low-pass filter; a high-pass is the input minus its low-pass.
class OnePole {
 public:
  OnePole(float cutoffHz, int rate);
  float LowPass(float x) { return state += coefficient * (x - state); }
  float HighPass(float x) { return x - LowPass(x); }

 private:
  float coefficient;
  float state = 0;
};

}  // namespace synth
