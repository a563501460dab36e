/*
 * Renders a Recipe into a Sound and packs a Sound into WAV bytes. Render allocates a silent buffer
 * of the final length, then RenderLayers and RenderTracks add their notes to it through Place, so
 * overlapping notes sum and the buffer never grows. Echo and reverb then run over the whole mix,
 * and levelling follows because they change the peak. NaturalLength and RenderTracks both derive
 * timing from StepSeconds and the longest track, and must keep agreeing or a tune's loop point
 * drifts from its notes.
 */
#include "tools/synth/render.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/synth/effects.h"

namespace synth {

namespace {

/// Adds a mono note into the sound at `startFrame`, panned with equal power; in a loop it wraps around.
void Place(Sound& sound, const std::vector<float>& note, size_t startFrame, float pan, float gain, bool wrap) {
  const size_t frames = sound.Frames();
  if (frames == 0) return;
  // Maps pan -1..1 to 0..pi/2. Centre is pi/4, where both sides get about 0.707; a mono sound
  // ignores pan and takes the note at full gain.
  const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * static_cast<float>(std::numbers::pi) / 4.0f;
  const float left = sound.channels == 2 ? std::cos(angle) : 1.0f;
  const float right = std::sin(angle);
  for (size_t i = 0; i < note.size(); ++i) {
    size_t at = startFrame + i;
    if (at >= frames) {
      if (!wrap) break;
      // In a loop of 100 frames, sample 15 of a note starting at 90 lands on frame 5.
      at %= frames;
    }
    sound.At(at, 0) += note[i] * gain * left;
    if (sound.channels == 2) sound.At(at, 1) += note[i] * gain * right;
  }
}

uint32_t Seed(const std::string& name, size_t index) {
  uint32_t h = 2166136261u;  // FNV-1a of the name, so every recipe has its own noise
  // The cast stops a signed char from being sign-extended, which would change the hash of
  // non-ASCII names between platforms.
  for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  return h ^ static_cast<uint32_t>(index * 2654435761u);
}

float StepSeconds(const Recipe& recipe) {
  // 120 beats a minute with 2 steps a beat gives 0.25 seconds.
  return 60.0f / (recipe.tempo * recipe.stepsPerBeat);
}

/// Seconds until everything the recipe plays has rung out (tunes: the loop length).
float NaturalLength(const Recipe& recipe) {
  if (!recipe.tracks.empty()) {
    int steps = 0;
    for (const Track& track : recipe.tracks) steps = std::max(steps, track.stepCount);
    return steps * StepSeconds(recipe);
  }
  float end = 0;
  for (const Layer& layer : recipe.layers) {
    // Start of the last copy: three copies 0.2 s apart from 0 put it at 0.4.
    const float last = layer.start + (layer.repeat - 1) * layer.every;
    end = std::max(end, last + layer.duration + layer.voice.envelope.release);
  }
  // An allowance for the tails, not their exact length; for a one-shot, Render trims what stays
  // quiet.
  if (recipe.echoMix > 0) end += 3 * recipe.echoDelay;
  if (recipe.reverbMix > 0) end += 0.3f * recipe.reverbSize;
  return end;
}

void RenderLayers(const Recipe& recipe, Sound& sound) {
  for (size_t i = 0; i < recipe.layers.size(); ++i) {
    const Layer& layer = recipe.layers[i];
    float frequency = layer.frequency;
    for (int copy = 0; copy < layer.repeat; ++copy) {
      const float start = layer.start + copy * layer.every;
      const auto note =
          RenderNote(layer.voice, frequency, layer.duration, recipe.rate, Seed(recipe.name, i * 64 + copy));
      Place(sound, note, static_cast<size_t>(start * recipe.rate), layer.pan, 1.0f, recipe.loop);
      // Compounds from copy to copy: 440 with a factor of 0.5 plays 440, 220, 110.
      frequency *= layer.repeatPitch;
    }
  }
}

void RenderTracks(const Recipe& recipe, Sound& sound) {
  const float step = StepSeconds(recipe);
  int loopSteps = 0;
  for (const Track& track : recipe.tracks) loopSteps = std::max(loopSteps, track.stepCount);
  for (size_t t = 0; t < recipe.tracks.size(); ++t) {
    const Track& track = recipe.tracks[t];
    const Instrument& instrument = recipe.instruments.at(track.instrument);
    size_t noteIndex = 0;
    // Divides exactly because ParseRecipe refuses other step counts; a track of 4 steps in a loop
    // of 16 plays four passes.
    for (int pass = 0; pass < loopSteps / track.stepCount; ++pass) {
      int at = pass * track.stepCount;
      for (const Step& s : track.steps) {
        // Holds count towards the gate: 2 steps of 0.25 s at gate 0.85 sound for 0.425 s.
        const float gate = s.length * step * instrument.gate;
        for (float f : s.frequencies) {
          // noteIndex runs on through chords and passes, so repeated noise hits get new seeds.
          const auto note = RenderNote(instrument.voice, f > 0 ? f : instrument.frequency, gate, recipe.rate,
                                       Seed(recipe.name, t * 100003 + noteIndex++));
          // Each start is worked out from the step number, so rounding errors do not add up along
          // the tune.
          Place(sound, note, static_cast<size_t>(std::lround(at * step * recipe.rate)), track.pan, track.volume,
                recipe.loop);
        }
        at += s.length;
      }
    }
  }
}

}  // namespace

Sound Render(const Recipe& recipe) {
  Sound sound;
  sound.rate = recipe.rate;
  sound.channels = recipe.channels;
  const float length = recipe.length > 0 ? recipe.length : NaturalLength(recipe);
  // Rounds up to whole frames before multiplying by channels, which keeps the interleaving
  // complete.
  sound.samples.assign(static_cast<size_t>(std::ceil(length * recipe.rate)) * recipe.channels, 0.0f);
  RenderLayers(recipe, sound);
  RenderTracks(recipe, sound);
  if (recipe.echoMix > 0) Echo(sound, recipe.echoDelay, recipe.echoFeedback, recipe.echoMix, recipe.loop);
  if (recipe.reverbMix > 0) Reverb(sound, recipe.reverbSize, recipe.reverbDecay, recipe.reverbMix, recipe.loop);
  if (recipe.loop) {
    // Subtracting the mean shifts the peak, so it precedes Normalise. A loop is neither trimmed
    // nor faded, as either would spoil its seam.
    RemoveOffset(sound);
    Normalise(sound, recipe.peak);
  } else {
    // Levelled first so the tail floor is measured against the final loudness, and trimmed before
    // fading so the fade-out lands on the new last frame.
    Normalise(sound, recipe.peak);
    TrimTail(sound, kTailFloor, kFadeIn + kFadeOut);
    FadeEnds(sound, kFadeIn, kFadeOut);
  }
  return sound;
}

std::vector<uint8_t> EncodeWav(const Sound& sound) {
  std::vector<uint8_t> out;
  // Shifting out the low byte first gives WAV's little-endian order on any host.
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&](uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
  };
  auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
  constexpr uint16_t kPcm = 1, kBits = 16;
  const uint32_t dataBytes = static_cast<uint32_t>(sound.samples.size() * 2);
  const uint16_t blockAlign = static_cast<uint16_t>(sound.channels * 2);
  tag("RIFF");
  // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the fmt chunk and 8 for the
  // data header make 36.
  u32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(kPcm);
  u16(static_cast<uint16_t>(sound.channels));
  u32(static_cast<uint32_t>(sound.rate));
  u32(static_cast<uint32_t>(sound.rate) * blockAlign);
  u16(blockAlign);
  u16(kBits);
  tag("data");
  u32(dataBytes);
  for (float s : sound.samples) {
    // Clamping before scaling keeps the result within 16 bits: 1 becomes 32767 and -1 becomes
    // -32767.
    const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    u16(static_cast<uint16_t>(static_cast<int16_t>(v)));
  }
  return out;
}

}  // namespace synth
