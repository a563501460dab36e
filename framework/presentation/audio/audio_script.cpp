/*
 * Plays one sound at a time through an audio source and hands itself back to the manager on Stop.
 * Play sets up the source through Construct and, for a sound that does not loop, schedules the
 * Stop at the clip's length. The playback number rises at each start and at each stop of a playing
 * sound, which lets handles tell one use from the next. A change of either class volume recomputes
 * the player's own.
 */
#include "framework/presentation/audio/audio_script.h"

#include "engine/audio/audio_source.h"
#include "engine/tween/tweens.h"
#include "framework/presentation/audio/audio_config.h"
#include "framework/presentation/audio/audio_manager.h"
#include "framework/presentation/audio/audio_mixer_factory.h"

namespace ostrel {

VANTER_TYPE(ostrel::AudioScript, "Ostrel.Audio.AudioScript", engine::Behaviour);

void AudioScript::OnAwake() {
  AudioManager::volumeMusic().eventValueChanged.Add(this, &AudioScript::OnVolumeChanged);
  AudioManager::volumeSound().eventValueChanged.Add(this, &AudioScript::OnVolumeChanged);
  _following = true;
}

void AudioScript::OnDestroy() {
  _tween.Kill();
  // Handlers are removed only if OnAwake added them.
  if (!_following) return;
  AudioManager::volumeMusic().eventValueChanged.Remove(this, &AudioScript::OnVolumeChanged);
  AudioManager::volumeSound().eventValueChanged.Remove(this, &AudioScript::OnVolumeChanged);
}

engine::AudioSource* AudioScript::audioSource() {
  if (!_audioSource) _audioSource = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
  return _audioSource.Get();
}

// A pooled source still carries the last sound's settings, so each one is set again here.
void AudioScript::Construct(AudioConfig* config, bool loop) {
  if (!config || !config->clip()) return;
  _config = engine::Ref<AudioConfig>(config);
  engine::AudioSource* source = audioSource();
  if (!source) return;
  source->SetClip(engine::Ref<engine::AudioClip>(config->clip()));
  source->SetLoop(loop);
  source->SetMinDistance(config->distance().x);
  source->SetMaxDistance(config->distance().y);
  source->SetSpatialBlend(config->is3D() ? 1.0f : 0.0f);
  source->SetGroup(AudioMixerFactory::GetGroup(config->Group()));
  source->SetPitch(1);  // a caller may have slowed the last sound of this player
  source->SetEnabled(true);
  // Set before Play, or the sound would begin at the previous sound's volume.
  UpdateVolume();
  source->Play();
}

void AudioScript::Play(AudioConfig* config, bool loop) {
  ++_playback;
  _isPlaying = true;
  Construct(config, loop);
  // A pending stop belongs to the previous sound: if a 10 s clip is replaced after 4 s, it would
  // cut the new one 6 s in.
  _tween.Kill();
  if (!loop && config && config->clip()) {
    engine::Ref<AudioScript> self(this);
    _tween = engine::tween::DelayedCall(config->clip()->Length(), [self] {
               if (self) self->Stop();
             }).SetTarget(*this);
  }
}

void AudioScript::Stop() {
  if (AudioManager::IsDestroyed()) return;  // quitting: the players go with the manager
  // Counted only while playing, so a repeated Stop leaves the number alone.
  if (_isPlaying) ++_playback;
  _isPlaying = false;
  _tween.Kill();
  if (engine::AudioSource* source = audioSource()) source->Stop();
  // Comes last, because the release switches the object off and frees the player for another
  // sound.
  AudioManager::ReturnPool(this);
}

void AudioScript::StopIf(const engine::AudioClip* clip) {
  engine::AudioSource* source = audioSource();
  // Clips are compared by name, so another clip object with the same name matches too.
  if (_config && _config->clip() && clip && _config->clip()->Name() == clip->Name() && source && source->IsPlaying())
    Stop();
}

void AudioScript::StopIf(const AudioConfig* config) {
  if (config) StopIf(config->clip());
}

float AudioScript::GetVolume() const {
  if (!_config) return 0;
  const float classVolume =
      _config->type() == AudioType::Music ? AudioManager::volumeMusic().value() : AudioManager::volumeSound().value();
  // A factor of 0.5 with a class volume of 0.6 gives 0.3.
  return _config->volumeScale() * classVolume;
}

void AudioScript::UpdateVolume() {
  if (!_config) return;
  engine::AudioSource* source = audioSource();
  if (!source) return;
  const float volume = GetVolume();
  // Written as a negation so that NaN mutes as well as zero and negative values.
  source->SetMute(!(volume > 0));
  source->SetVolume(volume);
}

void AudioScript::OnVolumeChanged(float) {
  UpdateVolume();
}

void AudioScriptExtensions::StopIfClip(AudioScript* player, const AudioConfig* config) {
  if (player) player->StopIf(config);
}

bool AudioScriptExtensions::IsClip(const AudioScript* player, const AudioConfig* config) {
  return player && player->config() && config && player->config()->clip() && config->clip() &&
         player->config()->clip()->Name() == config->clip()->Name();
}

}  // namespace ostrel
