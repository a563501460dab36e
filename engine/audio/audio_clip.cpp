/*
 * Turns WAV bytes into 16-bit samples and carries clip references in and out of content data.
 * AudioSystem::LoadClip reads a file, passes its bytes to DecodeWav and builds a clip from the
 * result. The field codec reads through that same LoadClip and writes the clip's name. Decoding
 * errors are thrown, and LoadClip catches and logs them.
 */
#include "engine/audio/audio_clip.h"

#include <cstring>
#include <stdexcept>

#include "engine/audio/audio_system.h"
#include "engine/scene/runtime.h"

namespace engine {

VANTER_TYPE(engine::AudioClip, "Engine.AudioClip", engine::Object);

// Repeats DecodeWav's limits, because clips can also be built in code from samples that never
// passed through it.
AudioClip::AudioClip(std::string_view clipName, std::vector<int16_t> pcm, int channelCount, int rate)
    : samples(std::move(pcm)), channels(channelCount), sampleRate(rate) {
  if (channels != 1 && channels != 2) throw std::invalid_argument("a clip has one or two channels");
  if (sampleRate <= 0) throw std::invalid_argument("a clip needs a positive sample rate");
  SetName(clipName);
}

AudioClip::~AudioClip() = default;

const TypeInfo& AudioClip::Type() const {
  return TypeRegistry::Of<AudioClip>();
}

namespace {

uint32_t ReadU32(const uint8_t* p) {
  // Joins the bytes low byte first whatever the host's byte order. The top byte is widened to
  // unsigned before its shift, since 0x80 or more shifted by 24 does not fit a signed int.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t ReadU16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

constexpr uint16_t kFormatPcm = 1;
constexpr size_t kRiffHeader = 12;
constexpr size_t kChunkHeader = 8;
constexpr size_t kFmtSize = 16;

}  // namespace

std::vector<int16_t> AudioClip::DecodeWav(const std::vector<uint8_t>& bytes, int& channels, int& sampleRate) {
  if (bytes.size() < kRiffHeader || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    throw std::runtime_error("not a RIFF/WAVE file");
  int bits = 0;
  bool haveFormat = false;
  size_t at = kRiffHeader;
  while (at + kChunkHeader <= bytes.size()) {
    const uint8_t* chunk = bytes.data() + at;
    const size_t size = ReadU32(chunk + 4);
    const uint8_t* body = chunk + kChunkHeader;
    // The loop condition guarantees a full chunk header, so the subtraction cannot wrap below
    // zero. In a 100-byte file, a chunk at 36 may have a body of up to 56 bytes.
    if (size > bytes.size() - at - kChunkHeader) throw std::runtime_error("a chunk runs past the end of the file");
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < kFmtSize) throw std::runtime_error("format chunk too short");
      if (ReadU16(body) != kFormatPcm) throw std::runtime_error("only integer PCM is supported");
      channels = ReadU16(body + 2);
      sampleRate = static_cast<int>(ReadU32(body + 4));
      bits = ReadU16(body + 14);
      if (channels != 1 && channels != 2) throw std::runtime_error("only mono and stereo are supported");
      if (bits != 8 && bits != 16) throw std::runtime_error("only 8- and 16-bit samples are supported");
      if (sampleRate <= 0) throw std::runtime_error("bad sample rate");
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // Sample width and channel count come from the format chunk, so the data cannot be read
      // without it.
      if (!haveFormat) throw std::runtime_error("data chunk before the format chunk");
      std::vector<int16_t> out;
      if (bits == 16) {
        out.resize(size / 2);
        for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<int16_t>(ReadU16(body + 2 * i));
      } else {
        out.resize(size);
        // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and
        // 255 becomes 32512.
        for (size_t i = 0; i < size; ++i) out[i] = static_cast<int16_t>((body[i] - 128) << 8);
      }
      out.resize(out.size() - out.size() % static_cast<size_t>(channels));  // whole frames only
      return out;
    }
    at += kChunkHeader + size + (size & 1);  // chunks are padded to even sizes
  }
  throw std::runtime_error("no data chunk");
}

void FieldCodec<Ref<AudioClip>, void>::Read(Ref<AudioClip>& value, const Data& data, ReadContext& context) {
  if (data.IsNull() || (data.IsString() && data.AsString().empty())) {
    value = nullptr;
    return;
  }
  const std::string& path = data.AsString("clip");
  AudioSystem* audio = AudioSystem::Find();
  if (!audio) {  // an engine without sound: the reference stays empty
    value = nullptr;
    return;
  }
  value = audio->LoadClip(path);
  if (!value) data.Fail("clip", "no sound named '" + path + "'");
}

Data FieldCodec<Ref<AudioClip>, void>::Write(const Ref<AudioClip>& value, WriteContext& context) {
  if (!value) return {};
  // LoadClip names its clips without the "sounds/" prefix and extension, so the written name finds
  // the same cache entry again.
  return Data(value->Name());
}

}  // namespace engine
