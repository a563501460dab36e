#pragma once
// The sound module: one OpenAL Soft device and context, the clip cache, a pool of voices shared by every
// AudioSource and one-shot, mixer-group volumes and the global pause.
//
// Positions are made relative to the listener on the CPU every frame and handed to the device in listener
// space, so precision does not drop far from the origin (the tower top is at y = 3250). Distance fall-off is
// computed here too: linear from full volume at a source's minDistance to silence at its maxDistance.
//
// No sound device: the module runs silent (logging one warning), still loads clips and still tracks play
// time, so IsPlaying and clip ends behave as with sound. Tests open the loopback device and pull the mix with
// RenderMix().

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/scene/runtime.h"

namespace engine {

class AudioSource;
class AudioListener;

struct AudioSettings {
  enum class Output {
    Device,    ///< The default playback device; silent when there is none.
    Loopback,  ///< No device: the mix is pulled with RenderMix() (tests, captures).
    Silent,    ///< No sound at all, without the warning.
  };
  Output output = Output::Device;
  int loopbackRate = 48000;  ///< Frames per second of the loopback mix (stereo, float).
  /// Folder of the sounds written at build time; empty: the build tree's folder the engine was compiled with.
  std::string generatedSoundsDir;
  /// Root of content/; empty: the running engine's content folder.
  std::string contentDir;
};

class AudioSystem : public RuntimeModule {
 public:
  static constexpr int kMaxVoices = 128;  ///< Sounds at once; more are dropped with one warning.
  static constexpr float kOneShotMaxDistance = 500.0f;

  explicit AudioSystem(AudioSettings settings = {});
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  /// The running engine's sound module, or nullptr (no engine, or one without sound).
  static AudioSystem* Find();

  /// False when running silent.
  bool HasOutput() const;

  /// Global pause, apart from every volume. Non-looping sounds asked for while paused are dropped (so button
  /// clicks do not all fire at unpause); looping ones wait and start at unpause. Minimising pauses too.
  void SetPaused(bool value);
  bool IsPaused() const { return userPaused; }

  void SetMasterVolume(float value);
  float MasterVolume() const { return masterVolume; }
  /// Volume of a mixer group ("Music", "Sfx", ...), 0-1; groups nobody set play at 1.
  void SetGroupVolume(std::string_view group, float value);
  float GroupVolume(std::string_view group) const;

  /// A clip by resource path: "sounds/jump", "jump" or "jump.wav" are looked up as content/sounds/jump.wav,
  /// then in the build-time sounds folder. Loaded once and cached. None when missing or unreadable (a bad
  /// file logs an error); a later call tries again.
  Ref<AudioClip> LoadClip(std::string_view path);
  /// Adds a clip made in code (tests, procedural sounds). The system owns it.
  Ref<AudioClip> AddClip(std::unique_ptr<AudioClip> clip);

  /// A pooled 3D one-shot at a world position (linear fall-off from 1 to kOneShotMaxDistance units).
  void PlayClipAtPoint(Ref<AudioClip> clip, const glm::vec3& position, float volume = 1.0f,
                       std::string_view group = "Sfx");
  /// Voices in use, one-shots included.
  int ActiveVoices() const;

  /// Loopback output only: mixes `frames` stereo frames of float samples into `out` (2 * frames values).
  void RenderMix(float* out, int frames);
  int OutputRate() const { return settings.loopbackRate; }

  /// Places the listener and every sound, advances silent voices, and retires finished one-shots.
  void AfterLateUpdate() override;
  void OnPause(bool paused) override;

 private:
  friend class AudioSource;
  friend class AudioListener;
  struct Device;
  struct Voice;
  struct OneShot;
  /// What a voice needs each frame to compute its gain, pan and pitch.
  struct Placement {
    glm::vec3 position{0};
    float volume = 1;
    float pitch = 1;
    float spatialBlend = 0;
    float minDistance = 1;
    float maxDistance = 500;
    bool mute = false;
    bool loop = false;
    std::string_view group;
  };

  bool EffectivePaused() const { return userPaused || appPaused; }
  std::string FindClipFile(std::string_view name) const;
  void Upload(AudioClip& clip);

  // Voices: -1 is none. Acquire returns -1 (and warns once) when all are taken.
  int AcquireVoice(const AudioClip& clip);
  void ReleaseVoice(int voice);
  /// Whether the voice should sound; the device hears of it at the end of the frame (FlushVoices), so a sound
  /// started and silenced in the same frame (the footstep pattern) never reaches the speakers.
  void SetVoiceRunning(int voice, bool running);
  void FlushVoices();
  void ApplyVoice(int voice, const Placement& placement);
  bool IsVoiceFinished(int voice) const;
  float VoiceTime(int voice) const;
  void SetVoiceTime(int voice, float seconds);

  void Register(AudioSource& source);
  void Unregister(AudioSource& source);
  void SetListener(AudioListener* listener, bool active);
  void PlayOneShot(AudioSource* owner, Ref<AudioClip> clip, float volumeScale, const Placement& placement);
  void ApplyOneShot(OneShot& shot);
  void StopOneShots(const AudioSource& owner);
  void ReadListener();

  AudioSettings settings;
  std::unique_ptr<Device> device;
  std::vector<Voice> voices;
  std::vector<int> freeVoices;
  std::vector<OneShot> oneShots;
  std::vector<AudioSource*> sources;
  std::vector<AudioListener*> listeners;  // enabled ones; the last enabled one hears
  std::unordered_map<std::string, std::unique_ptr<AudioClip>> clips;
  std::vector<std::unique_ptr<AudioClip>> madeClips;
  std::unordered_map<std::string, float> groupVolumes;
  glm::vec3 listenerPosition{0};
  glm::mat3 worldToListener{1};
  float masterVolume = 1;
  bool userPaused = false;
  bool appPaused = false;
  bool warnedVoices = false;
  double lastRealTime = -1;
};

}  // namespace engine
