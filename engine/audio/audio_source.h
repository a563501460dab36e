#pragma once
// A sound on a scene object: one clip with loop, volume, mute, pitch, 3D blend and linear fall-off, routed to
// a mixer group. The sound follows the object's transform.
//
// Enabling and disabling: disabling the component (or its object) silences it and keeps its place in the clip;
// enabling it sounds again from that place with no call to Play. A source that was not playing starts its clip
// from the top on enable when playOnAwake is set. Play on a disabled source waits for the enable.
// Mute is separate from volume: callers overwrite the volume freely and a muted source stays silent.

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/component.h"

namespace engine {

class AudioSource : public Component {
 public:
  static void Describe(Fields<AudioSource>& fields);
  ~AudioSource() override;

  Ref<AudioClip> Clip() const { return clip; }
  /// A new clip stops the current one.
  void SetClip(Ref<AudioClip> value);
  bool Loop() const { return loop; }
  void SetLoop(bool value);
  /// 0-1.
  float Volume() const { return volume; }
  void SetVolume(float value);
  bool Mute() const { return mute; }
  void SetMute(bool value);
  /// Playback rate; 1 is normal, 2 an octave up. Kept within [kMinPitch, kMaxPitch].
  float Pitch() const { return pitch; }
  void SetPitch(float value);
  /// 0: plain stereo, no fall-off; 1: fully placed in the world.
  float SpatialBlend() const { return spatialBlend; }
  void SetSpatialBlend(float value);
  /// World units: full volume up to minDistance, falling linearly to silence at maxDistance.
  float MinDistance() const { return minDistance; }
  void SetMinDistance(float value);
  float MaxDistance() const { return maxDistance; }
  void SetMaxDistance(float value);
  /// Mixer group name ("Music", "Sfx", ...); empty is none.
  const std::string& Group() const { return group; }
  void SetGroup(std::string value);
  bool PlayOnAwake() const { return playOnAwake; }
  void SetPlayOnAwake(bool value) { playOnAwake = value; }

  /// Starts the clip from the top (stopping any earlier play). Nothing without a clip.
  void Play();
  /// Stops the clip and every one-shot of this source.
  void Stop();
  void Pause();
  void UnPause();
  /// True from Play until Stop or the end of a non-looping clip; false while paused or disabled.
  bool IsPlaying() const;
  /// Plays `other` once over whatever this source plays, with this source's settings and position.
  void PlayOneShot(Ref<AudioClip> other, float volumeScale = 1.0f);
  /// Seconds into the clip (at normal pitch).
  float Time() const;
  void SetTime(float seconds);

  static constexpr float kMinPitch = 0.05f;
  static constexpr float kMaxPitch = 4.0f;

 protected:
  void OnAwake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioSystem;
  void Sync(bool live);  // runs or holds the voice to match requested/paused/enabled/global pause
  void Refresh();        // pushes volume, pitch and placement to the voice
  AudioSystem::Placement CurrentPlacement() const;
  void ReleaseVoice();
  bool Live() const;

  Ref<AudioClip> clip;
  bool loop = false;
  float volume = 1;
  bool mute = false;
  float pitch = 1;
  float spatialBlend = 0;
  float minDistance = 1;
  float maxDistance = 500;
  std::string group;
  bool playOnAwake = true;

  AudioSystem* system = nullptr;  // set while registered; cleared by the system's destruction
  int voice = -1;
  bool heard = false;      // between OnEnable and OnDisable
  bool requested = false;  // Play was called and neither Stop nor the clip's end came since
  bool userPaused = false;
};

}  // namespace engine
