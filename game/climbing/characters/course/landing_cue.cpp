/*
 * Times how long the character has been off stable ground and compares each frame with the last to
 * fire one-shot cues: a landing when ground is regained after enough air time, a boost when thrust
 * begins.
 */
#include "game/climbing/characters/course/landing_cue.h"

#include "engine/scene/runtime.h"
#include "game/climbing/characters/character_kc.h"
#include "game/climbing/characters/kc_character_sfx.h"
#include "game/climbing/characters/kc_character_vfx.h"

namespace game {

VANTER_TYPE(game::LandingCue, "Game.LandingCue", game::CharacterComponent);

void LandingCue::Describe(engine::Fields<LandingCue>& fields) {
  fields.Add("minAirTime", &LandingCue::minAirTime);
}

// Sound and dust are optional: a missing one drops its own cue, while without a controller the
// update does nothing.
void LandingCue::OnStart() {
  _controller = engine::Ref<CharacterKC>(GetComponent<CharacterKC>());
  _sfx = engine::Ref<KCCharacterSfx>(GetComponent<KCCharacterSfx>());
  _vfx = engine::Ref<KCCharacterVfx>(GetComponent<KCCharacterVfx>());
}

void LandingCue::OnUpdate() {
  CharacterKC* controller = _controller.Get();
  if (!controller) return;
  // A ladder or a ledge pull holds the character without ground; neither ends in a landing.
  const CharacterKC::State state = controller->StateCurrent();
  const bool held = state == CharacterKC::State::ClimbingLadder || state == CharacterKC::State::ClimbUp ||
                    state == CharacterKC::State::Stop;
  if (controller->IsStableOnGround() || held) {
    if (!held && _airTime >= minAirTime) {
      if (_sfx) _sfx->PlayLanding();
      if (_vfx) _vfx->PlayLanding();
    }
    // Being held clears the time as well. After a 1 s fall onto a ladder and a 0.1 s drop to the
    // floor the count is 0.1, below the default 0.25, so no landing plays.
    _airTime = 0;
  } else {
    _airTime += engine::GameTime().deltaTime;
  }
  // Running dry ends the thrust even if the jetpack state goes on, so fuel regained in that state
  // plays the boost again.
  const bool flying = state == CharacterKC::State::Jetpack && controller->JetPackFuel > 0;
  if (flying && !_wasFlying && _sfx) _sfx->PlayBoost();
  _wasFlying = flying;
}

}  // namespace game
