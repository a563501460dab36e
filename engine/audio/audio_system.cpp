/*
 * Plays clips through OpenAL, or only keeps time when there is no device. Clips are loaded or
 * added once and uploaded to device buffers; sources and one-shots then borrow voices from a
 * limited pool by index. Calls during the frame only set what a voice should do. AfterLateUpdate
 * then reads the listener, advances silent voices, frees finished ones, reapplies volume and
 * direction, and lets FlushVoices start or pause the device sources. A null context means silent
 * running, and the same play, pause and finish logic holds there through each voice's playhead.
 */
#include "engine/audio/audio_system.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

#ifndef VANTER_SOUNDS_DIR
#define VANTER_SOUNDS_DIR ""
#endif
#ifndef VANTER_CONTENT_DIR
#define VANTER_CONTENT_DIR ""
#endif

namespace engine {

namespace {

constexpr float kNearZeroDistance = 1e-4f;

/// 1 up to `near`, 0 from `far` on, a straight line between.
float LinearFalloff(float distance, float near, float far) {
  // Tested first, so distances within `near` are at full volume even when `far` is not beyond it;
  // the next line then returns before a division by zero. With near 1 and far 500, a distance of
  // 250.5 gives 0.5.
  if (distance <= near) return 1.0f;
  if (distance >= far || far <= near) return 0.0f;
  return 1.0f - (distance - near) / (far - near);
}

// Refuses empty names, a leading slash, backslashes and any path segment that is exactly "..". So
// "a/../b" is refused while "a..b" passes, because whole segments are compared.
bool HasPathEscape(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return true;
  for (size_t start = 0; start <= name.size();) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    if (name.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

// Device and context are set together or are both null once the constructor is done; the other
// methods test the context alone.
struct AudioSystem::Device {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  LPALCRENDERSAMPLESSOFT render = nullptr;  // loopback only
};

// One slot of the pool. `running` is the wanted state and `deviceRunning` the last one sent;
// FlushVoices acts only where they differ.
struct AudioSystem::Voice {
  ALuint source = 0;  // 0 while running silent
  // A bare pointer, so the clip must outlive the voice's use of it.
  const AudioClip* clip = nullptr;
  bool inUse = false;
  bool running = false;        // should sound now
  bool deviceRunning = false;  // what the device was last told (see FlushVoices)
  bool started = false;        // played at least once since acquired (the device reports AL_INITIAL before)
  bool loop = false;
  float pitch = 1;
  double playhead = 0;  // silent voices: clip seconds played
};

struct AudioSystem::OneShot {
  int voice = -1;
  AudioSource* owner = nullptr;  // follows this source while it plays; cleared when the source stops
  Placement placement;
  std::string group;
  float volumeScale = 1;
};

AudioSystem::AudioSystem(AudioSettings audioSettings)
    : settings(std::move(audioSettings)), device(std::make_unique<Device>()) {
  if (settings.output == AudioSettings::Output::Silent) return;
  if (settings.output == AudioSettings::Output::Loopback) {
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    device->render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") && open && device->render) device->device = open(nullptr);
  } else {
    device->device = alcOpenDevice(nullptr);
  }
  // Also reached when the loopback extension or one of its functions is absent, since the device
  // is then never opened.
  if (!device->device) {
    Log::Warning("audio: no sound device could be opened; the game runs silent");
    return;
  }
  // A zero-terminated list of key and value pairs. Stereo float is the layout RenderMix hands out:
  // two floats per frame.
  const ALCint loopbackAttributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                       ALC_STEREO_SOFT,
                                       ALC_FORMAT_TYPE_SOFT,
                                       ALC_FLOAT_SOFT,
                                       ALC_FREQUENCY,
                                       settings.loopbackRate,
                                       0};
  device->context = alcCreateContext(device->device,
                                     settings.output == AudioSettings::Output::Loopback ? loopbackAttributes : nullptr);
  if (!device->context || !alcMakeContextCurrent(device->context)) {
    Log::Warning("audio: the sound device refused a context; the game runs silent");
    if (device->context) alcDestroyContext(device->context);
    alcCloseDevice(device->device);
    // Both are nulled so that HasOutput and every later context test see a silent system.
    device->device = nullptr;
    device->context = nullptr;
    return;
  }
  // Fall-off and panning are computed per frame in listener space (see ApplyVoice).
  alDistanceModel(AL_NONE);
  alDopplerFactor(0.0f);
}

AudioSystem::~AudioSystem() {
  // Sources and listeners may outlive the system; with the pointer cleared, their destructors do
  // not call back into it.
  for (AudioSource* source : sources) {
    source->system = nullptr;
    source->voice = -1;
  }
  for (AudioListener* listener : listeners) listener->system = nullptr;
  if (device->context) {
    // Device sources go before the buffers, because OpenAL refuses to delete a buffer still
    // attached to a source.
    for (Voice& voice : voices)
      if (voice.source) alDeleteSources(1, &voice.source);
    for (auto& [name, clip] : clips)
      if (clip->buffer) alDeleteBuffers(1, &clip->buffer);
    for (auto& clip : madeClips)
      if (clip->buffer) alDeleteBuffers(1, &clip->buffer);
    // A context must not be current when it is destroyed, and the device can close only after its
    // contexts are gone.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(device->context);
    alcCloseDevice(device->device);
  }
}

AudioSystem* AudioSystem::Find() {
  return Runtime::Exists() ? Runtime::Current().FindModule<AudioSystem>() : nullptr;
}

bool AudioSystem::HasOutput() const {
  return device->context != nullptr;
}

void AudioSystem::SetPaused(bool value) {
  userPaused = value;
  // Passes the app's pause state back unchanged, so both kinds of pause reach the voices by one
  // path.
  OnPause(appPaused);
}

void AudioSystem::OnPause(bool paused) {
  appPaused = paused;
  // Sync weighs the global pause together with each source's own state, so lifting it does not
  // wake sources that are paused or disabled.
  for (AudioSource* source : sources) source->Sync(source->Live());
  for (OneShot& shot : oneShots) SetVoiceRunning(shot.voice, !EffectivePaused());
  FlushVoices();  // at once: while minimised, frames may stop
}

void AudioSystem::SetMasterVolume(float value) {
  // Not pushed to the voices here; the next ApplyVoice picks it up, at the latest in
  // AfterLateUpdate.
  masterVolume = std::clamp(value, 0.0f, 1.0f);
}

void AudioSystem::SetGroupVolume(std::string_view group, float value) {
  groupVolumes[std::string(group)] = std::clamp(value, 0.0f, 1.0f);
}

float AudioSystem::GroupVolume(std::string_view group) const {
  // No group, or a group whose volume was never set, plays at full volume.
  if (group.empty()) return 1.0f;
  auto it = groupVolumes.find(std::string(group));
  return it == groupVolumes.end() ? 1.0f : it->second;
}

std::string AudioSystem::FindClipFile(std::string_view name) const {
  // The audio settings come first, then the runtime's settings, then the built-in path.
  std::string contentDir = settings.contentDir;
  if (contentDir.empty() && Runtime::Exists()) contentDir = Runtime::Current().Settings().contentDir;
  if (contentDir.empty()) contentDir = VANTER_CONTENT_DIR;
  const std::string generatedDir =
      settings.generatedSoundsDir.empty() ? VANTER_SOUNDS_DIR : settings.generatedSoundsDir;
  const std::string file = std::string(name) + ".wav";
  // Content is tried before generated sounds, so a content file replaces a generated one of the
  // same name.
  for (const std::filesystem::path& candidate :
       {std::filesystem::path(contentDir) / "sounds" / file, std::filesystem::path(generatedDir) / file}) {
    std::error_code error;
    // A bare file name with no folder before it is passed over, not looked up in the working
    // directory. The error code keeps an unreadable path from throwing; it counts as not found.
    if (!candidate.parent_path().empty() && std::filesystem::is_regular_file(candidate, error))
      return candidate.string();
  }
  return {};
}

Ref<AudioClip> AudioSystem::LoadClip(std::string_view path) {
  std::string name(path);
  // Trimmed before the cache lookup so that all spellings share one clip: "sounds/coin_pickup.wav"
  // and "coin_pickup" both end as "coin_pickup".
  if (name.starts_with("sounds/")) name.erase(0, 7);
  if (name.ends_with(".wav")) name.resize(name.size() - 4);
  if (HasPathEscape(name)) return nullptr;
  if (auto it = clips.find(name); it != clips.end()) return Ref<AudioClip>(it->second.get());

  const std::string file = FindClipFile(name);
  // Failures are not cached, so a file that appears later can still be loaded under this name.
  if (file.empty()) return nullptr;
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  try {
    int channels = 0, rate = 0;
    std::vector<int16_t> samples = AudioClip::DecodeWav(bytes, channels, rate);
    auto clip = std::make_unique<AudioClip>(name, std::move(samples), channels, rate);
    Upload(*clip);
    // Taken before the pointer is moved into the cache; the clip itself stays at the same address.
    Ref<AudioClip> ref(clip.get());
    clips.emplace(name, std::move(clip));
    return ref;
  } catch (const std::exception& e) {
    Log::Error("audio: {}: {}", file, e.what());
    return nullptr;
  }
}

// The system takes ownership but keeps the clip out of the name cache, so LoadClip does not find
// it by name.
Ref<AudioClip> AudioSystem::AddClip(std::unique_ptr<AudioClip> clip) {
  Upload(*clip);
  Ref<AudioClip> ref(clip.get());
  madeClips.push_back(std::move(clip));
  return ref;
}

void AudioSystem::Upload(AudioClip& clip) {
  // Silent systems need no buffer, and a clip that already has one is not uploaded twice.
  if (!device->context || clip.buffer) return;
  alGenBuffers(1, &clip.buffer);
  const ALenum format = clip.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  alBufferData(clip.buffer, format, clip.samples.data(), static_cast<ALsizei>(clip.samples.size() * sizeof(int16_t)),
               clip.SampleRate());
  if (alGetError() != AL_NO_ERROR) {
    Log::Error("audio: the device refused the clip '{}'", clip.Name());
    alDeleteBuffers(1, &clip.buffer);
    clip.buffer = 0;
  }
}

// Reuses a released slot first and grows the pool only up to kMaxVoices. Returns -1 when it is
// full. The voice comes back held: nothing sounds until it is set running and flushed.
int AudioSystem::AcquireVoice(const AudioClip& clip) {
  int index = -1;
  if (!freeVoices.empty()) {
    index = freeVoices.back();
    freeVoices.pop_back();
  } else if (static_cast<int>(voices.size()) < kMaxVoices) {
    voices.emplace_back();
    index = static_cast<int>(voices.size()) - 1;
    if (device->context) {
      // Clears any earlier error, so the check below speaks only for alGenSources.
      alGetError();
      alGenSources(1, &voices[index].source);
      if (alGetError() != AL_NO_ERROR) voices[index].source = 0;  // plays silent, still timed
    }
  }
  if (index < 0) {
    if (!warnedVoices) Log::Warning("audio: more than {} sounds at once; the extra ones are dropped", kMaxVoices);
    warnedVoices = true;
    return -1;
  }
  Voice& voice = voices[index];
  voice.clip = &clip;
  voice.inUse = true;
  voice.running = false;
  voice.deviceRunning = false;
  voice.started = false;
  voice.playhead = 0;
  if (voice.source) {
    alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(clip.buffer));
    // Positions are given relative to the listener, so ApplyVoice can send a direction and the
    // OpenAL listener is never moved.
    alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(voice.source, AL_ROLLOFF_FACTOR, 0.0f);
    alSourcef(voice.source, AL_SEC_OFFSET, 0.0f);
  }
  return index;
}

void AudioSystem::ReleaseVoice(int index) {
  if (index < 0) return;
  Voice& voice = voices[index];
  if (voice.source) {
    // Stopped first, since OpenAL does not allow a buffer to be changed on a playing or paused
    // source.
    alSourceStop(voice.source);
    alSourcei(voice.source, AL_BUFFER, 0);
  }
  // Resets every field but the device source, which the next sound in this slot uses again.
  voice = Voice{voice.source};
  freeVoices.push_back(index);
}

void AudioSystem::SetVoiceRunning(int index, bool running) {
  if (index >= 0) voices[index].running = running;
}

void AudioSystem::FlushVoices() {
  for (Voice& voice : voices) {
    if (!voice.inUse || !voice.source || voice.running == voice.deviceRunning) continue;
    voice.deviceRunning = voice.running;
    if (voice.running) {
      ALint state = 0;
      alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
      // A clip that ran out just before a pause is left stopped; playing it again on resume would
      // start it from the top. AfterLateUpdate then sees it as finished and frees it.
      if (!(voice.started && state == AL_STOPPED)) alSourcePlay(voice.source);  // from the top, or on from a pause
      voice.started = true;
    } else {
      ALint state = 0;
      alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
      if (state == AL_PLAYING) alSourcePause(voice.source);
    }
  }
}

void AudioSystem::ApplyVoice(int index, const Placement& placement) {
  if (index < 0) return;
  Voice& voice = voices[index];
  // The offset from the listener, turned into the listener's own axes. A call made during the
  // frame uses the last listener read; AfterLateUpdate applies the voice again with the current
  // one.
  const glm::vec3 relative = worldToListener * (placement.position - listenerPosition);
  const float distance = glm::length(relative);
  const float blend = std::clamp(placement.spatialBlend, 0.0f, 1.0f);
  const float falloff = LinearFalloff(distance, placement.minDistance, placement.maxDistance);
  float gain = placement.mute ? 0.0f : placement.volume * GroupVolume(placement.group) * masterVolume;
  // Blend mixes full volume with the fall-off: blend 0.5 at a fall-off of 0.2 gives 0.5 + 0.1 =
  // 0.6, and blend 0 ignores distance.
  gain *= 1.0f - blend + blend * falloff;
  // Stored before the silent return, because silent voices need pitch for their playhead and loop
  // to know whether they end.
  voice.pitch = placement.pitch;
  voice.loop = placement.loop;
  if (!voice.source) return;
  // Only the direction reaches the device; its handedness is the mirror of ours (-z ahead).
  const glm::vec3 pan = distance > kNearZeroDistance ? relative / distance * blend : glm::vec3(0);
  alSourcef(voice.source, AL_GAIN, gain);
  alSourcef(voice.source, AL_PITCH, placement.pitch);
  alSourcei(voice.source, AL_LOOPING, placement.loop ? AL_TRUE : AL_FALSE);
  // The vector's length equals the blend. It is zero at the listener itself, where dividing by the
  // distance would give no direction.
  alSource3f(voice.source, AL_POSITION, pan.x, pan.y, -pan.z);
}

bool AudioSystem::IsVoiceFinished(int index) const {
  if (index < 0) return true;
  const Voice& voice = voices[index];
  if (voice.loop) return false;
  if (!voice.source) return voice.clip && voice.playhead >= voice.clip->Length();
  // A reused device source can still report AL_STOPPED from its last sound; without this test a
  // new play would be taken as finished before it began.
  if (!voice.started) return false;
  ALint state = 0;
  alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
  return state == AL_STOPPED;
}

float AudioSystem::VoiceTime(int index) const {
  if (index < 0) return 0.0f;
  const Voice& voice = voices[index];
  if (voice.source) {
    ALfloat seconds = 0;
    alGetSourcef(voice.source, AL_SEC_OFFSET, &seconds);
    return seconds;
  }
  const double length = voice.clip ? voice.clip->Length() : 0.0;
  // An empty clip has no position, and fmod by zero would give NaN.
  if (length <= 0) return 0.0f;
  // For a 3-second clip with the playhead at 7, a looping voice reports 1 and any other reports 3.
  return static_cast<float>(voice.loop ? std::fmod(voice.playhead, length) : std::min(voice.playhead, length));
}

void AudioSystem::SetVoiceTime(int index, float seconds) {
  if (index < 0) return;
  Voice& voice = voices[index];
  const float length = voice.clip ? voice.clip->Length() : 0.0f;
  seconds = std::clamp(seconds, 0.0f, length);
  voice.playhead = seconds;
  if (voice.source) alSourcef(voice.source, AL_SEC_OFFSET, seconds);
}

void AudioSystem::Register(AudioSource& source) {
  // Registering twice must not list a source twice, or it would be processed twice a frame.
  if (std::find(sources.begin(), sources.end(), &source) == sources.end()) sources.push_back(&source);
  source.system = this;
}

void AudioSystem::Unregister(AudioSource& source) {
  // One-shots hold a bare pointer to their owner and read it every frame, so they must go before
  // the source does.
  StopOneShots(source);
  std::erase(sources, &source);
  source.system = nullptr;
}

void AudioSystem::SetListener(AudioListener* listener, bool active) {
  // Removed before being added, so a listener enabled again moves to the end of the list, which is
  // the one heard.
  std::erase(listeners, listener);
  if (active) listeners.push_back(listener);
  listener->system = active ? this : nullptr;
}

void AudioSystem::ReadListener() {
  if (listeners.empty()) {
    listenerPosition = glm::vec3(0);
    worldToListener = glm::mat3(1);
    return;
  }
  const Transform& transform = listeners.back()->GetTransform();
  listenerPosition = transform.Position();
  // The inverse rotation takes world directions into the listener's axes.
  worldToListener = glm::mat3_cast(glm::inverse(transform.Rotation()));
}

void AudioSystem::PlayClipAtPoint(Ref<AudioClip> clip, const glm::vec3& position, float volume,
                                  std::string_view group) {
  Placement placement;
  placement.position = position;
  placement.volume = std::clamp(volume, 0.0f, 1.0f);
  placement.spatialBlend = 1.0f;
  placement.maxDistance = kOneShotMaxDistance;
  placement.group = group;
  PlayOneShot(nullptr, std::move(clip), 1.0f, placement);
}

void AudioSystem::PlayOneShot(AudioSource* owner, Ref<AudioClip> clip, float volumeScale, const Placement& placement) {
  // Looping sources differ here: their Play is kept through a pause, while a one-shot is dropped.
  if (!clip || EffectivePaused()) return;  // a click asked for during the pause is not saved for later
  const int voice = AcquireVoice(*clip);
  if (voice < 0) return;
  OneShot shot;
  shot.voice = voice;
  shot.owner = owner;
  shot.placement = placement;
  shot.group = std::string(placement.group);
  shot.placement.group = {};  // the caller's text; ApplyOneShot uses the copy
  shot.volumeScale = std::clamp(volumeScale, 0.0f, 1.0f);
  oneShots.push_back(std::move(shot));
  ApplyOneShot(oneShots.back());
  SetVoiceRunning(voice, true);
}

void AudioSystem::ApplyOneShot(OneShot& shot) {
  // A source's one-shots follow it and its settings; free ones keep the place they were given.
  Placement applied = shot.owner ? shot.owner->CurrentPlacement() : shot.placement;
  if (!shot.owner) applied.group = shot.group;
  // A looping voice never counts as finished, so a one-shot that took loop from its source would
  // hold its voice until stopped.
  applied.loop = false;
  // The scale works on top of the current volume: a source at 0.5 with a scale of 0.5 plays at
  // 0.25.
  applied.volume *= shot.volumeScale;
  ApplyVoice(shot.voice, applied);
}

void AudioSystem::StopOneShots(const AudioSource& owner) {
  std::erase_if(oneShots, [&](OneShot& shot) {
    if (shot.owner != &owner) return false;
    // The voice must be given back here; once the entry is erased, nothing else knows its index.
    ReleaseVoice(shot.voice);
    return true;
  });
}

int AudioSystem::ActiveVoices() const {
  // Counts held voices too, such as paused ones, not just those sounding.
  return static_cast<int>(std::count_if(voices.begin(), voices.end(), [](const Voice& v) { return v.inUse; }));
}

void AudioSystem::RenderMix(float* out, int frames) {
  if (device->render && device->context) {
    device->render(device->device, out, frames);
  } else {
    // Without a loopback device the caller still gets a full buffer of silence, two floats per
    // frame.
    std::fill(out, out + 2 * static_cast<size_t>(frames), 0.0f);
  }
}

// Runs after the frame's movement, so positions are final when they are applied.
void AudioSystem::AfterLateUpdate() {
  ReadListener();
  // Unscaled time, so silent clips last as long as real ones whatever the game's time scale. At
  // pitch 2, half a second of frame time plays one second of clip.
  const double dt = Runtime::Exists() ? Runtime::Current().GetTime().unscaledDeltaTime : 0.0;
  for (Voice& voice : voices)
    if (voice.inUse && voice.running && !voice.source) voice.playhead += dt * voice.pitch;

  for (AudioSource* source : sources) {
    if (source->voice < 0) continue;
    // A finished clip gives its voice back and clears the request, so a later enable does not
    // treat it as one to resume.
    if (source->requested && IsVoiceFinished(source->voice)) {
      source->requested = false;
      source->ReleaseVoice();
    } else {
      source->Refresh();
    }
  }
  std::erase_if(oneShots, [&](OneShot& shot) {
    if (!IsVoiceFinished(shot.voice)) {
      ApplyOneShot(shot);
      return false;
    }
    ReleaseVoice(shot.voice);
    return true;
  });
  // Comes last, so a sound started this frame begins with its volume and direction already set,
  // and freed voices are skipped.
  FlushVoices();
}

}  // namespace engine
