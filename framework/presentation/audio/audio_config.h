#pragma once
// One sound as designers describe it: its clip, which class volume scales it (music or sound), flat or placed in
// the world with its fall-off range, a volume factor and the mixer group it plays through.

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/content/asset.h"

namespace ostrel {

enum class AudioType { Sound = 0, Music = 1 };
enum class AudioGroupType { None = 0, Master = 1, BGM = 2, SfxUI = 3, SfxGameplay = 4, Voice = 5, Ambience = 6 };

class AudioConfig : public engine::Asset {
 public:
  static void Describe(engine::Fields<AudioConfig>& fields);

  engine::AudioClip* clip() const { return _clip.Get(); }
  AudioType type() const { return _type; }
  bool is3D() const { return _is3D; }
  glm::vec2 distance() const { return _distance; }
  float volumeScale() const { return _volumeScale; }
  AudioGroupType Group() const { return _group; }
  /// For descriptions made at run time.
  void Construct(engine::Ref<engine::AudioClip> clip) { _clip = std::move(clip); }
  void SetType(AudioType type) { _type = type; }
  void SetVolumeScale(float scale) { _volumeScale = scale; }

 private:
  engine::Ref<engine::AudioClip> _clip;
  AudioType _type = AudioType::Sound;
  bool _is3D = false;
  glm::vec2 _distance{1, 10};  ///< Minimum and maximum distance of the 3D fall-off, world units.
  float _volumeScale = 1;
  AudioGroupType _group = AudioGroupType::None;
};

}  // namespace ostrel

namespace engine {
template <>
struct EnumNames<ostrel::AudioType> {
  static constexpr std::pair<ostrel::AudioType, const char*> values[] = {{ostrel::AudioType::Sound, "Sound"},
                                                                         {ostrel::AudioType::Music, "Music"}};
};
template <>
struct EnumNames<ostrel::AudioGroupType> {
  static constexpr std::pair<ostrel::AudioGroupType, const char*> values[] = {
      {ostrel::AudioGroupType::None, "None"},
      {ostrel::AudioGroupType::Master, "Master"},
      {ostrel::AudioGroupType::BGM, "BGM"},
      {ostrel::AudioGroupType::SfxUI, "SfxUI"},
      {ostrel::AudioGroupType::SfxGameplay, "SfxGameplay"},
      {ostrel::AudioGroupType::Voice, "Voice"},
      {ostrel::AudioGroupType::Ambience, "Ambience"}};
};
}  // namespace engine
