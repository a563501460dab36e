#pragma once
// The one persistent sound service: plays sound descriptions on pooled players (an object with an audio source
// each, parented under the manager from creation so they live and die with it). Two class-wide volumes, music and
// everything else, scale every player at once. A non-looping sound gives its player back when its clip has played
// (game time); a looping one plays until stopped.

#include <glm/glm.hpp>
#include <memory>
#include <unordered_set>

#include "engine/core/object_pool.h"
#include "framework/core/c_value.h"
#include "framework/core/mono_singleton.h"

namespace ostrel {

class AudioConfig;
class AudioScript;

class AudioManager : public MonoSingleton<AudioManager> {
 public:
  static constexpr size_t kPoolCapacity = 10;
  static constexpr size_t kPoolMaxIdle = 50;

  static void Describe(engine::Fields<AudioManager>& fields) {}

  /// None when the description or its clip is missing, or while the application quits.
  static AudioScript* Play(AudioConfig* config, bool loop = false);
  static AudioScript* Play(AudioConfig* config, const glm::vec3& position, bool loop = false);
  static void ReturnPool(AudioScript* player);

  static CValue<float>& volumeMusic();
  static CValue<float>& volumeSound();

  size_t ActiveCount() const { return _activeAudioScripts.size(); }
  size_t IdleCount() const { return _pool ? _pool->CountInactive() : 0; }

 protected:
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  AudioScript* Take();
  std::unique_ptr<engine::ObjectPool<engine::Ref<AudioScript>>> _pool;
  std::unordered_set<uint64_t> _activeAudioScripts;  // ids of the players handed out
};

}  // namespace ostrel
