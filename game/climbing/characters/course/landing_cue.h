#pragma once
// The course's binding of a kinematic runner's one-shot cues, which its controller leaves to the scene: a landing
// on stable ground after a real time in the air plays the landing sound (and its haptic) and the landing dust,
// and the jetpack's first thrust of a flight plays the boost sound. Sits on the character's object.

#include "game/climbing/characters/character_base.h"

namespace game {

class CharacterKC;
class KCCharacterSfx;
class KCCharacterVfx;

class LandingCue : public CharacterComponent {
 public:
  static void Describe(engine::Fields<LandingCue>& fields);

  float minAirTime = 0.25f;  ///< Seconds off stable ground before touching down counts as a landing.

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  engine::Ref<CharacterKC> _controller;
  engine::Ref<KCCharacterSfx> _sfx;
  engine::Ref<KCCharacterVfx> _vfx;
  float _airTime = 0;
  bool _wasFlying = false;
};

}  // namespace game
