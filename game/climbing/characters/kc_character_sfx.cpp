/*
 * Drives one long-lived footstep loop and fires one-shot sounds. The start borrows a player for
 * the loop and mutes it; each update moves it to the character and switches its source by ground
 * contact and speed. Stopping, by call or on destruction, gives the player back and clears the
 * reference, after which the update does nothing. The one-shots pick a random entry from their
 * list and keep no hold on the player they get.
 */
#include "game/climbing/characters/kc_character_sfx.h"

#include <exception>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/scene/transform.h"
#include "framework/core/extensions_list.h"
#include "framework/presentation/audio/audio_config.h"
#include "framework/presentation/audio/audio_manager.h"
#include "framework/presentation/audio/audio_script.h"
#include "game/foundation/settings.h"

namespace game {

VANTER_TYPE(game::KCCharacterSfx, "Game.KCCharacterSfx", game::CharacterComponent);

void KCCharacterSfx::Describe(engine::Fields<KCCharacterSfx>& fields) {
  fields.Add("_sfxFootsteps", &KCCharacterSfx::_sfxFootsteps)
      .Add("_sfxJumps", &KCCharacterSfx::_sfxJumps)
      .Add("_sfxLandings", &KCCharacterSfx::_sfxLandings)
      .Add("_sfxBoosts", &KCCharacterSfx::_sfxBoosts)
      .Add("_footstepThreshold", &KCCharacterSfx::_footstepThreshold)
      .Method("PlayJump", &KCCharacterSfx::PlayJump)
      .Method("PlayLanding", &KCCharacterSfx::PlayLanding)
      .Method("PlayBoost", &KCCharacterSfx::PlayBoost)
      .Method("StopFootSteps", &KCCharacterSfx::StopFootSteps);
}

void KCCharacterSfx::OnStart() {
  ostrel::AudioConfig* config = _sfxFootsteps.Get();
  if (!config) return;
  // The loop runs unheard from the start and is switched on while walking, so it keeps its place in the clip.
  try {
    ostrel::AudioScript* player = ostrel::AudioManager::Play(config, true);
    if (!player) return;
    if (engine::AudioSource* source = player->audioSource()) source->SetEnabled(false);
    // Stored last, so a failed start leaves the reference empty. The other methods check for that,
    // and the character simply walks without footsteps.
    _asFootsteps = engine::Ref<ostrel::AudioScript>(player);
  } catch (const std::exception& e) {
    engine::Log::Warning("{}: the footstep loop did not start: {}", Owner().Name(), e.what());
  }
}

void KCCharacterSfx::OnUpdate() {
  ostrel::AudioScript* player = _asFootsteps.Get();
  if (!player) return;
  // The player is an object of its own and does not follow the character by itself. It is moved
  // while muted too, so the steps come from the right place as soon as they are switched on.
  player->GetTransform().SetPosition(GetTransform().Position());
  engine::AudioSource* source = player->audioSource();
  CharacterBase* character = Character();
  if (!source || !character) return;
  // The comparison is strict: with the default threshold of 0.5, a speed of 0.5 is silent and 0.6
  // is heard. The full velocity counts, including its vertical part on a slope.
  bool heard = character->IsStableOnGround() && glm::length(character->BaseVelocity()) > _footstepThreshold;
  if (source->IsEnabled() != heard) source->SetEnabled(heard);
}

ostrel::AudioScript* KCCharacterSfx::FootstepsPlayer() const {
  return _asFootsteps.Get();
}

bool KCCharacterSfx::IsFootstepsHeard() const {
  ostrel::AudioScript* player = _asFootsteps.Get();
  engine::AudioSource* source = player ? player->audioSource() : nullptr;
  return source && source->IsEnabled();
}

ostrel::AudioScript* KCCharacterSfx::PlayOnce(const std::vector<engine::Ref<ostrel::AudioConfig>>& list) {
  if (list.empty()) return nullptr;
  return ostrel::AudioManager::Play(ostrel::ExtensionsList::GetRandom(list).Get(), GetTransform().Position(), false);
}

void KCCharacterSfx::PlayJump() {
  PlayOnce(_sfxJumps);
}

void KCCharacterSfx::PlayLanding() {
  // Leaving here also skips the haptic, so a character without landing sounds does not vibrate
  // either.
  if (_sfxLandings.empty()) return;
  PlayOnce(_sfxLandings);
  CharacterBase* character = Character();
  if (character && character->IsType(CharacterType::Player)) VibrationManager::LightImpact();
}

void KCCharacterSfx::PlayBoost() {
  PlayOnce(_sfxBoosts);
}

void KCCharacterSfx::StopFootSteps() {
  ostrel::AudioScript* player = _asFootsteps.Get();
  if (!player) return;
  // The player goes back to a pool, so its source is enabled again first; otherwise the next sound
  // to use it could start muted.
  if (engine::AudioSource* source = player->audioSource()) source->SetEnabled(true);
  player->Stop();
  // Without this the update would keep moving and muting a player that may by then carry another
  // sound. It also makes a second call do nothing.
  _asFootsteps = {};
}

void KCCharacterSfx::OnDestroy() {
  // The loop plays on a pooled player outside this object, so it has to be stopped explicitly when
  // the character goes.
  StopFootSteps();
}

}  // namespace game
