/*
 * Gives static access to the sounds stored in one shared asset, so callers need no reference to
 * it. Each getter goes through Instance() and returns a single field, and GetFootstepSounds picks
 * among the four footstep getters by surface. Sound sets come back as references into the asset
 * and single sounds as a Ref of their own, so a set reference must not outlive the asset.
 */
#include "game/climbing/audio/character_audio_factory.h"

namespace game {

VANTER_TYPE(game::CharacterAudioFactory, "Torvane.Character.Audio.CharacterAudioFactory", engine::Asset);

// The key strings are written out separately from the member names, so renaming a member here
// leaves its key unchanged.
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

// Type decides what the caller holds: a reference into the asset for Clips, a separate Ref for
// Sound. Instance() is asked on every call, so no getter keeps a pointer of its own.
#define VANTER_FACTORY_FIELD(Type, Name, field) \
  Type CharacterAudioFactory::Name() {          \
    return Instance()->field;                   \
  }
VANTER_FACTORY_FIELD(const CharacterAudioFactory::Clips&, FootstepConcrete, _footstepConcrete)
VANTER_FACTORY_FIELD(const CharacterAudioFactory::Clips&, FootstepGrass, _footstepGrass)
VANTER_FACTORY_FIELD(const CharacterAudioFactory::Clips&, FootstepWood, _footstepWood)
VANTER_FACTORY_FIELD(const CharacterAudioFactory::Clips&, FootstepMetal, _footstepMetal)
VANTER_FACTORY_FIELD(const CharacterAudioFactory::Clips&, ClimbLadderSounds, _climbLadderSounds)
VANTER_FACTORY_FIELD(const CharacterAudioFactory::Clips&, ClimbRopeSounds, _climbRopeSounds)
VANTER_FACTORY_FIELD(CharacterAudioFactory::Sound, WindFallSound, _windFallSound)
VANTER_FACTORY_FIELD(CharacterAudioFactory::Sound, JumpSound, _jumpSound)
VANTER_FACTORY_FIELD(CharacterAudioFactory::Sound, LandSound, _landSound)
VANTER_FACTORY_FIELD(CharacterAudioFactory::Sound, ClimbJumpSound, _climbJumpSound)
#undef VANTER_FACTORY_FIELD

const CharacterAudioFactory::Clips& CharacterAudioFactory::GetFootstepSounds(SurfaceType surfaceType) {
  switch (surfaceType) {
    case SurfaceType::Grass:
      return FootstepGrass();
    case SurfaceType::Wood:
      return FootstepWood();
    case SurfaceType::Metal:
      return FootstepMetal();
    // Takes Concrete as well as a number outside the enum, such as 7 cast to SurfaceType, so the
    // returned reference is bound on every path. The set behind it may still be empty.
    default:
      return FootstepConcrete();
  }
}

}  // namespace game
