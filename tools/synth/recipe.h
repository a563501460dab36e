#pragma once
// A sound recipe as written in content/sounds/NAME.yaml. Two kinds share one format:
//
//   effects: `layers`, each a voice with a start time and a duration (optionally repeated);
//   tunes:   `instruments` and `tracks` of steps played by a step sequencer at `tempo`.
//
// Both may add `echo` and `reverb`. With `loop: true` the sound wraps around so it repeats seamlessly;
// otherwise it is trimmed after its tail and faded at both ends. Every file is normalised to `peak`.
//
//   rate: 44100  channels: 1|2  peak: 0.5  length: SECONDS  loop: BOOL  tempo: BPM  steps_per_beat: 2
//   voice keys (layers and instruments): wave: sine|square|saw|triangle|noise, volume, duty, sweep_ratio,
//     sweep_time, lowpass, highpass (Hz), vibrato_rate (Hz), vibrato_depth, fm: {ratio, index},
//     envelope: [attack, decay, sustain, release]
//   layers: - {VOICE, freq: HZ | note: A4, start, duration, pan, repeat, every, repeat_pitch}
//   instruments: NAME: {VOICE, freq (for x hits), gate (fraction of the held steps)}
//   tracks: - {instrument: NAME, volume, pan, steps: "C4 - E4 . C4+E4+G4 x |"}
//     one word a step: a note, a chord joined by +, x (a hit at the instrument's freq), . (rest),
//     - (holds the step before); | is a bar line and takes no time
//   echo: {delay, feedback, mix}   reverb: {size, decay, mix}

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/synth/voice.h"

namespace synth {

/// A recipe that cannot be read; the message names the file, the line and the key.
class RecipeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Layer {
  Voice voice;
  float frequency = 440;
  float start = 0;        ///< Seconds.
  float duration = 0.1f;  ///< Gate length in seconds; the release follows.
  float pan = 0;          ///< -1 left to 1 right (stereo files only).
  int repeat = 1;         ///< Copies, `every` seconds apart.
  float every = 0;
  float repeatPitch = 1;  ///< Each copy's frequency is the last one's times this.
};

struct Instrument {
  Voice voice;
  float frequency = 440;  ///< For `x` hits (drums), which have no note.
  float gate = 0.85f;     ///< Fraction of its steps a note sounds before its release.
};

/// One step of a track: a rest (no frequencies), a note or a chord held for `length` steps.
struct Step {
  std::vector<float> frequencies;
  int length = 1;
};

struct Track {
  std::string instrument;
  std::vector<Step> steps;  ///< Shorter tracks repeat to fill the longest.
  int stepCount = 0;
  float volume = 1;
  float pan = 0;
};

struct Recipe {
  std::string name;
  int rate = 44100;
  int channels = 1;
  float peak = 0.5f;  ///< Loudest sample after normalisation: -6 dB leaves headroom for the mix.
  float length = 0;   ///< Seconds; 0: as long as the voices and their tails.
  bool loop = false;
  float tempo = 120;  ///< Beats per minute.
  int stepsPerBeat = 2;
  std::vector<Layer> layers;
  std::map<std::string, Instrument> instruments;
  std::vector<Track> tracks;
  float echoDelay = 0, echoFeedback = 0.3f, echoMix = 0;
  float reverbSize = 0, reverbDecay = 0.7f, reverbMix = 0;
};

/// Reads a recipe; `file` names it in errors. Unknown keys, bad notes and impossible values throw RecipeError.
Recipe ParseRecipe(const std::string& text, const std::string& file);

/// "A4" -> 440 Hz; sharps (#) and flats (b), octaves 0-8. Throws RecipeError on anything else.
float NoteFrequency(const std::string& note);

}  // namespace synth
