/*
 * Keeps the settings and play state of one sound and drives a voice borrowed from AudioSystem.
 * OnAwake registers the source, Play acquires a voice, Refresh pushes settings to it and Sync says
 * whether it should run. The voice index is -1 whenever no voice is held. The system calls Refresh
 * once a frame, so the voice follows the transform, and takes the voice back when the clip ends.
 */
#include "engine/audio/audio_source.h"

#include "engine/content/field_codec.h"

#include <algorithm>

#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"

namespace engine {

VANTER_TYPE(engine::AudioSource, "Engine.AudioSource", engine::Component);

void AudioSource::Describe(Fields<AudioSource>& fields) {
  fields.Add("clip", &AudioSource::clip)
      .Add("loop", &AudioSource::loop)
      .Add("volume", &AudioSource::volume)
      .Add("mute", &AudioSource::mute)
      .Add("pitch", &AudioSource::pitch)
      .Add("spatialBlend", &AudioSource::spatialBlend)
      .Add("minDistance", &AudioSource::minDistance)
      .Add("maxDistance", &AudioSource::maxDistance)
      .Add("group", &AudioSource::group)
      .Add("playOnAwake", &AudioSource::playOnAwake);
}

AudioSource::~AudioSource() {
  if (system) system->Unregister(*this);
}

void AudioSource::OnAwake() {
  if (AudioSystem* found = system ? nullptr : AudioSystem::Find()) found->Register(*this);
}

void AudioSource::OnEnable() {
  // Set before Play, which reads it through Live() to decide whether the new voice may run.
  heard = true;
  if (requested) {
    Sync(true);  // on from where it was silenced
  } else if (playOnAwake && clip) {
    Play();
  }
}

void AudioSource::OnDisable() {
  heard = false;
  Sync(false);
  if (system) system->StopOneShots(*this);
}

void AudioSource::OnDestroy() {
  Stop();
  if (system) system->Unregister(*this);
}

bool AudioSource::Live() const {
  return heard;
}

void AudioSource::Sync(bool live) {
  if (!system || voice < 0) return;
  // Only records what the voice should do; the device hears of it in FlushVoices. Disabling and
  // enabling between two flushes therefore causes no break in the clip.
  system->SetVoiceRunning(voice, requested && !userPaused && live && !system->EffectivePaused());
}

AudioSystem::Placement AudioSource::CurrentPlacement() const {
  AudioSystem::Placement placement;
  placement.position = GetTransform().Position();
  placement.volume = volume;
  placement.pitch = pitch;
  placement.spatialBlend = spatialBlend;
  placement.minDistance = minDistance;
  placement.maxDistance = maxDistance;
  placement.mute = mute;
  placement.loop = loop;
  placement.group = group;
  return placement;
}

void AudioSource::Refresh() {
  if (system && voice >= 0) system->ApplyVoice(voice, CurrentPlacement());
}

void AudioSource::ReleaseVoice() {
  if (system) system->ReleaseVoice(voice);
  // Cleared so that the same index is not released twice, which would let two sounds share one
  // voice.
  voice = -1;
}

void AudioSource::Play() {
  if (!system || !clip) return;
  ReleaseVoice();
  requested = false;
  userPaused = false;
  if (system->EffectivePaused() && !loop) return;  // dropped, not saved for the unpause
  voice = system->AcquireVoice(*clip);
  // With no voice left, requested stays false and there is nothing to resume later.
  if (voice < 0) return;
  requested = true;
  Refresh();
  Sync(Live());
}

void AudioSource::Stop() {
  requested = false;
  userPaused = false;
  ReleaseVoice();
  if (system) system->StopOneShots(*this);
}

// Holds only the clip's own voice; one-shots of this source play on.
void AudioSource::Pause() {
  userPaused = true;
  Sync(Live());
}

void AudioSource::UnPause() {
  userPaused = false;
  Sync(Live());
}

bool AudioSource::IsPlaying() const {
  // The system-wide pause is not looked at, so a source held by it still counts as playing.
  return system && voice >= 0 && requested && !userPaused && heard && !system->IsVoiceFinished(voice);
}

void AudioSource::PlayOneShot(Ref<AudioClip> other, float volumeScale) {
  if (!system || !heard) return;
  system->PlayOneShot(this, std::move(other), volumeScale, CurrentPlacement());
}

float AudioSource::Time() const {
  return system ? system->VoiceTime(voice) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
  if (system) system->SetVoiceTime(voice, seconds);
}

void AudioSource::SetClip(Ref<AudioClip> value) {
  // Setting the same clip again lets it play on. Any other value goes through Stop, which also
  // ends the one-shots.
  if (value == clip && value.WasSet() == clip.WasSet()) return;
  Stop();
  clip = std::move(value);
}

void AudioSource::SetLoop(bool value) {
  loop = value;
  Refresh();
}

void AudioSource::SetVolume(float value) {
  volume = std::clamp(value, 0.0f, 1.0f);
  Refresh();
}

void AudioSource::SetMute(bool value) {
  mute = value;
  Refresh();
}

void AudioSource::SetPitch(float value) {
  pitch = std::clamp(value, kMinPitch, kMaxPitch);
  Refresh();
}

void AudioSource::SetSpatialBlend(float value) {
  spatialBlend = std::clamp(value, 0.0f, 1.0f);
  Refresh();
}

void AudioSource::SetMinDistance(float value) {
  // Not checked against maxDistance, since the two are set one at a time and may cross for a
  // moment; LinearFalloff copes with either order.
  minDistance = std::max(0.0f, value);
  Refresh();
}

void AudioSource::SetMaxDistance(float value) {
  maxDistance = std::max(0.0f, value);
  Refresh();
}

void AudioSource::SetGroup(std::string value) {
  group = std::move(value);
  Refresh();
}

}  // namespace engine
