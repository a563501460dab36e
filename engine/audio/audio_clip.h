#pragma once
// A sound asset: 16-bit PCM samples, mono or stereo, with a name and a length. Clips are owned by the
// AudioSystem's cache and shared by every source that plays them; game code holds them through Ref<AudioClip>.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/object.h"
#include "engine/object/type_info.h"

namespace engine {

class AudioClip : public Object {
 public:
  /// `samples` are interleaved frames of `channels` (1 or 2) values at `sampleRate` frames per second.
  AudioClip(std::string_view name, std::vector<int16_t> samples, int channels, int sampleRate);
  ~AudioClip() override;

  const TypeInfo& Type() const override;

  /// Seconds of sound at normal pitch.
  float Length() const { return sampleRate > 0 ? static_cast<float>(Frames()) / sampleRate : 0.0f; }
  size_t Frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
  int Channels() const { return channels; }
  int SampleRate() const { return sampleRate; }
  const std::vector<int16_t>& Samples() const { return samples; }

  /// Parses a RIFF/WAVE file of 8- or 16-bit PCM, mono or stereo. Throws std::runtime_error naming what is wrong.
  static std::vector<int16_t> DecodeWav(const std::vector<uint8_t>& bytes, int& channels, int& sampleRate);

 private:
  friend class AudioSystem;
  std::vector<int16_t> samples;
  int channels = 1;
  int sampleRate = 44100;
  uint32_t buffer = 0;  // the device's copy, 0 when running silent
};

/// Content names a clip by its resource path ("sounds/coin_pickup", or just "coin_pickup"); see
/// AudioSystem::LoadClip for where it is looked up. A missing clip is a content error naming the field.
template <>
struct FieldCodec<Ref<AudioClip>, void> {
  static void Read(Ref<AudioClip>& value, const Data& data, ReadContext& context);
  static Data Write(const Ref<AudioClip>& value, WriteContext& context);
};

}  // namespace engine
