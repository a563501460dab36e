#pragma once
// What the synthesiser works on: a block of float samples in -1..1, interleaved by channel.

#include <cstddef>
#include <vector>

namespace synth {

struct Sound {
  int rate = 44100;
  int channels = 1;
  std::vector<float> samples;  ///< Interleaved frames.

  size_t Frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
  float Seconds() const { return static_cast<float>(Frames()) / static_cast<float>(rate); }
  float& At(size_t frame, int channel) { return samples[frame * static_cast<size_t>(channels) + channel]; }
  float At(size_t frame, int channel) const { return samples[frame * static_cast<size_t>(channels) + channel]; }
};

}  // namespace synth
