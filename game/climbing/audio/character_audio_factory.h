#pragma once
// The default sound sets of climbing characters: footsteps for four ground surfaces, the wind of a fall,
// jump, landing and climb-jump one-shots, and ladder and rope sets (offered, not played yet). One asset,
// content/config/ScriptableObjectSingletons/Torvane.Character.Audio.CharacterAudioFactory.yaml, reached through
// the configuration registry (a missing asset stops the caller with its path).

#include <vector>

#include "framework/core/scriptable_object_singleton.h"
#include "framework/presentation/audio/audio_config.h"

namespace game {

class CharacterAudioFactory : public ostrel::ScriptableObjectSingleton<CharacterAudioFactory> {
 public:
  enum class SurfaceType : int32_t { Concrete = 0, Grass = 1, Wood = 2, Metal = 3 };
  using Sound = engine::Ref<ostrel::AudioConfig>;
  using Clips = std::vector<Sound>;

  static void Describe(engine::Fields<CharacterAudioFactory>& fields);
  static const Clips& FootstepConcrete();
  static const Clips& FootstepGrass();
  static const Clips& FootstepWood();
  static const Clips& FootstepMetal();
  static Sound WindFallSound();
  static Sound JumpSound();
  static Sound LandSound();
  static Sound ClimbJumpSound();
  static const Clips& ClimbLadderSounds();
  static const Clips& ClimbRopeSounds();
  /// Grass, wood and metal have their own sets; every other value gets the concrete set.
  static const Clips& GetFootstepSounds(SurfaceType surfaceType);

  Clips _footstepConcrete, _footstepGrass, _footstepWood, _footstepMetal;
  Sound _windFallSound, _jumpSound, _landSound, _climbJumpSound;
  Clips _climbLadderSounds, _climbRopeSounds;
};

}  // namespace game

namespace engine {
template <>
struct EnumNames<game::CharacterAudioFactory::SurfaceType> {
  using S = game::CharacterAudioFactory::SurfaceType;
  static constexpr std::pair<S, const char*> values[] = {
      {S::Concrete, "Concrete"}, {S::Grass, "Grass"}, {S::Wood, "Wood"}, {S::Metal, "Metal"}};
};
}  // namespace engine
