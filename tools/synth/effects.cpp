/*
 * Changes a whole Sound in place. Echo and Reverb hand a lambda to PerChannel, which copies one
 * channel out of the interleaved samples, runs the lambda and writes the result back, so delay
 * memory is not shared between channels. The other functions work on the samples directly and keep
 * nothing between calls, which leaves the order to the caller. Echo, Reverb and RemoveOffset can
 * all move the peak, so Normalise holds its level only when it runs after them.
 */
#include "tools/synth/effects.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace synth {

namespace {

/// Runs `process` (which works on one channel's samples in place) either once, or for a loop over two copies
/// of the sound, keeping the second: by then the tails of the first copy have wrapped into it.
template <class Process>
void PerChannel(Sound& sound, bool circular, Process process) {
  const size_t frames = sound.Frames();
  for (int c = 0; c < sound.channels; ++c) {
    // With 100 frames a circular line holds 200, and frames 100 to 199 are the ones written back.
    std::vector<float> line(circular ? 2 * frames : frames);
    for (size_t i = 0; i < line.size(); ++i) line[i] = sound.At(i % frames, c);
    process(line);
    for (size_t i = 0; i < frames; ++i) sound.At(i, c) = line[circular ? frames + i : i];
  }
}

class Comb {
 public:
  Comb(size_t length, float feedback) : buffer(std::max<size_t>(length, 1)), feedback(feedback) {}
  // The slot is read before it is overwritten, so the output is what went in one buffer length
  // ago. An impulse of 1 with length 3 and feedback 0.5 comes out as 0, 0, 0, 1, 0, 0, 0.5.
  float Process(float x) {
    float out = buffer[at];
    buffer[at] = x + out * feedback;
    at = (at + 1) % buffer.size();
    return out;
  }

 private:
  std::vector<float> buffer;
  float feedback;
  size_t at = 0;
};

class AllPass {
 public:
  // At least one slot, because Process takes a remainder by the buffer size.
  explicit AllPass(size_t length) : buffer(std::max<size_t>(length, 1)) {}
  float Process(float x) {
    constexpr float kGain = 0.5f;
    float delayed = buffer[at];
    float out = delayed - kGain * x;
    buffer[at] = x + kGain * delayed;
    at = (at + 1) % buffer.size();
    return out;
  }

 private:
  std::vector<float> buffer;
  size_t at = 0;
};

}  // namespace

void Echo(Sound& sound, float delay, float feedback, float mix, bool circular) {
  const size_t d = static_cast<size_t>(delay * sound.rate);
  if (d == 0 || sound.Frames() == 0) return;
  // Staying below 1 makes the repeats die away instead of building up.
  feedback = std::clamp(feedback, 0.0f, 0.9f);
  PerChannel(sound, circular, [&](std::vector<float>& line) {
    // The repeats gather apart from the dry line, so mix scales them once. With feedback 0.5 and
    // mix 0.3 they sound at 0.3, 0.15 and 0.075.
    std::vector<float> wet(line.size(), 0.0f);
    for (size_t i = d; i < line.size(); ++i) wet[i] = line[i - d] + feedback * wet[i - d];
    for (size_t i = 0; i < line.size(); ++i) line[i] += mix * wet[i];
  });
}

void Reverb(Sound& sound, float size, float decay, float mix, bool circular) {
  if (sound.Frames() == 0) return;
  // Mutually prime comb lengths in milliseconds, from the classic small-room design.
  constexpr std::array<float, 4> kCombMs = {29.7f, 37.1f, 41.1f, 43.7f};
  constexpr std::array<float, 2> kAllPassMs = {5.0f, 1.7f};
  const float feedback = std::clamp(decay, 0.0f, 0.95f);
  PerChannel(sound, circular, [&](std::vector<float>& line) {
    // Built inside the lambda so a second channel starts with empty delay lines. At size 1 and
    // 44100 Hz the 29.7 ms comb is 1309 samples long.
    std::vector<Comb> combs;
    for (float ms : kCombMs) combs.emplace_back(static_cast<size_t>(ms * size * sound.rate / 1000), feedback);
    std::vector<AllPass> passes;
    for (float ms : kAllPassMs) passes.emplace_back(static_cast<size_t>(ms * sound.rate / 1000));
    for (float& x : line) {
      float wet = 0;
      for (Comb& comb : combs) wet += comb.Process(x);
      wet /= combs.size();
      for (AllPass& pass : passes) wet = pass.Process(wet);
      x += mix * wet;
    }
  });
}

float Peak(const Sound& sound) {
  float peak = 0;
  for (float s : sound.samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

void Normalise(Sound& sound, float peak) {
  const float current = Peak(sound);
  // Dividing by a zero peak would turn silent samples into NaN.
  if (current <= 0) return;
  const float scale = peak / current;
  for (float& s : sound.samples) s *= scale;
}

void RemoveOffset(Sound& sound) {
  const size_t frames = sound.Frames();
  if (frames == 0) return;
  for (int c = 0; c < sound.channels; ++c) {
    double sum = 0;
    for (size_t i = 0; i < frames; ++i) sum += sound.At(i, c);
    const float mean = static_cast<float>(sum / frames);
    for (size_t i = 0; i < frames; ++i) sound.At(i, c) -= mean;
  }
}

void FadeEnds(Sound& sound, float in, float out) {
  const size_t frames = sound.Frames();
  // Capped at the sound's length so a long fade cannot index past the end.
  const size_t inFrames = std::min(frames, static_cast<size_t>(in * sound.rate));
  const size_t outFrames = std::min(frames, static_cast<size_t>(out * sound.rate));
  for (size_t i = 0; i < inFrames; ++i)
    for (int c = 0; c < sound.channels; ++c) sound.At(i, c) *= static_cast<float>(i) / inFrames;
  for (size_t i = 0; i < outFrames; ++i)
    for (int c = 0; c < sound.channels; ++c) sound.At(frames - 1 - i, c) *= static_cast<float>(i) / outFrames;
}

void TrimTail(Sound& sound, float floor, float minSeconds) {
  size_t keep = sound.Frames();
  const size_t least = std::min(keep, static_cast<size_t>(minSeconds * sound.rate));
  while (keep > least) {
    bool quiet = true;
    // A frame goes only when all its channels are below the floor.
    for (int c = 0; c < sound.channels; ++c) quiet = quiet && std::fabs(sound.At(keep - 1, c)) < floor;
    if (!quiet) break;
    --keep;
  }
  sound.samples.resize(keep * static_cast<size_t>(sound.channels));
}

}  // namespace synth
