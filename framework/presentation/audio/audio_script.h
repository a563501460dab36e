#pragma once
// One pooled player: sets its audio source up from a sound description at each play (pitch back to 1, source
// enabled, so a player left slowed by the climb loop never plays the next sound slowed), follows both class
// volumes while it lives, and stops itself when a non-looping clip has played.

#include "engine/tween/tween.h"
#include "framework/core/mono_cached.h"

namespace engine {
class AudioSource;
class AudioClip;
}  // namespace engine

namespace ostrel {

class AudioConfig;

class AudioScript : public MonoCached {
 public:
  static void Describe(engine::Fields<AudioScript>& fields) {}

  void Play(AudioConfig* config, bool loop = false);
  void Stop();
  void StopIf(const engine::AudioClip* clip);
  void StopIf(const AudioConfig* config);
  float GetVolume() const;
  void UpdateVolume();

  AudioConfig* config() const { return _config.Get(); }
  engine::AudioSource* audioSource();
  /// Counts the plays of this player; a new play or a stop starts a new count (see AudioPlayback).
  uint64_t Playback() const { return _playback; }
  /// Handed out for a sound and not yet given back to the pool.
  bool IsPlaying() const { return _isPlaying; }

 protected:
  void OnAwake() override;
  void OnDestroy() override;

 private:
  void Construct(AudioConfig* config, bool loop);
  void OnVolumeChanged(float);
  engine::Ref<AudioConfig> _config;
  engine::Ref<engine::AudioSource> _audioSource;
  engine::Tween _tween;
  bool _following = false;
  uint64_t _playback = 0;
  bool _isPlaying = false;
};

/// Null-safe helpers on a player that may be missing.
struct AudioScriptExtensions {
  static void StopIfClip(AudioScript* player, const AudioConfig* config);
  static bool IsClip(const AudioScript* player, const AudioConfig* config);
};

}  // namespace ostrel
