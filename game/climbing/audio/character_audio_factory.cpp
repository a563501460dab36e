#include "game/climbing/audio/character_audio_factory.h"

namespace game {

VANTER_TYPE(game::CharacterAudioFactory, "Torvane.Character.Audio.CharacterAudioFactory", engine::Asset);

void CharacterAudioFactory::Describe(engine::Fields<CharacterAudioFactory>& fields) {
  fields.Add("_footstepConcrete", &CharacterAudioFactory::_footstepConcrete)
      .Add("_footstepGrass", &CharacterAudioFactory::_footstepGrass)
      .Add("_footstepWood", &CharacterAudioFactory::_footstepWood)
      .Add("_footstepMetal", &CharacterAudioFactory::_footstepMetal)
      .Add("_windFallSound", &CharacterAudioFactory::_windFallSound)
      .Add("_jumpSound", &CharacterAudioFactory::_jumpSound)
      .Add("_landSound", &CharacterAudioFactory::_landSound)
      .Add("_climbJumpSound", &CharacterAudioFactory::_climbJumpSound)
      .Add("_climbLadderSounds", &CharacterAudioFactory::_climbLadderSounds)
      .Add("_climbRopeSounds", &CharacterAudioFactory::_climbRopeSounds);
}

#define VANTER_FACTORY_SET(Name, field)                               \
  const CharacterAudioFactory::Clips& CharacterAudioFactory::Name() { \
    return Instance()->field;                                         \
  }
#define VANTER_FACTORY_CLIP(Name, field)                       \
  CharacterAudioFactory::Sound CharacterAudioFactory::Name() { \
    return Instance()->field;                                  \
  }
VANTER_FACTORY_SET(FootstepConcrete, _footstepConcrete)
VANTER_FACTORY_SET(FootstepGrass, _footstepGrass)
VANTER_FACTORY_SET(FootstepWood, _footstepWood)
VANTER_FACTORY_SET(FootstepMetal, _footstepMetal)
VANTER_FACTORY_SET(ClimbLadderSounds, _climbLadderSounds)
VANTER_FACTORY_SET(ClimbRopeSounds, _climbRopeSounds)
VANTER_FACTORY_CLIP(WindFallSound, _windFallSound)
VANTER_FACTORY_CLIP(JumpSound, _jumpSound)
VANTER_FACTORY_CLIP(LandSound, _landSound)
VANTER_FACTORY_CLIP(ClimbJumpSound, _climbJumpSound)
#undef VANTER_FACTORY_SET
#undef VANTER_FACTORY_CLIP

const CharacterAudioFactory::Clips& CharacterAudioFactory::GetFootstepSounds(SurfaceType surfaceType) {
  switch (surfaceType) {
    case SurfaceType::Grass:
      return FootstepGrass();
    case SurfaceType::Wood:
      return FootstepWood();
    case SurfaceType::Metal:
      return FootstepMetal();
    default:
      return FootstepConcrete();
  }
}

}  // namespace game
