/*
 * Pairs a player with the playback number read at capture; Get compares the two on each use.
 */
#include "framework/presentation/audio/audio_playback.h"

#include "framework/presentation/audio/audio_config.h"
#include "framework/presentation/audio/audio_script.h"

namespace ostrel {

AudioPlayback::AudioPlayback(AudioScript* player) {
  if (!player || !player->IsPlaying()) return;
  _player = engine::Ref<AudioScript>(player);
  _playback = player->Playback();
}

AudioScript* AudioPlayback::Get() const {
  AudioScript* player = _player.Get();
  // A handle taken at number 5 sees 6 after the stop and 7 once the player is reused, so it stays
  // empty.
  if (!player || !player->IsPlaying() || player->Playback() != _playback) return nullptr;
  return player;
}

void AudioPlayback::Stop() {
  if (AudioScript* player = Get()) player->Stop();
  Reset();
}

}  // namespace ostrel
