/*
 * Both Play overloads take a player from the pool, start it and record its id as active; the
 * player comes back through ReturnPool, which releases it only while that id is recorded. The pool
 * is built in OnCreated, and playing and returning both do nothing without it. The class volumes
 * live in separate resettable state, so they can be read and changed without a manager. The group
 * lookup here gives players the mixer group for their sound.
 */
#include "framework/presentation/audio/audio_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/core/static_state.h"
#include "framework/presentation/audio/audio_config.h"
#include "framework/presentation/audio/audio_mixer_factory.h"
#include "framework/presentation/audio/audio_script.h"

namespace ostrel {

VANTER_TYPE(ostrel::AudioManager, "Ostrel.Audio.AudioManager", engine::Behaviour);
VANTER_TYPE(ostrel::AudioConfig, "Ostrel.Audio.AudioConfig", engine::Asset);
VANTER_RECORD(ostrel::GroupMapping, "Ostrel.Audio.GroupMapping");
VANTER_TYPE(ostrel::AudioMixerFactory, "Ostrel.Audio.AudioMixerFactory", engine::Asset);

namespace {
// Both volumes start at 1, which leaves a sound at its own volume factor.
struct Volumes {
  CValue<float> music{1.0f};
  CValue<float> sound{1.0f};
};
Volumes& V() {
  return engine::ResettableState<Volumes>();
}
}  // namespace

CValue<float>& AudioManager::volumeMusic() {
  return V().music;
}
CValue<float>& AudioManager::volumeSound() {
  return V().sound;
}

void AudioConfig::Describe(engine::Fields<AudioConfig>& fields) {
  fields.Add("_clip", &AudioConfig::_clip)
      .Add("_type", &AudioConfig::_type)
      .Add("_is3D", &AudioConfig::_is3D)
      .Add("_distance", &AudioConfig::_distance)
      .Add("_volumeScale", &AudioConfig::_volumeScale)
      .Add("_group", &AudioConfig::_group);
}

void GroupMapping::Describe(engine::Fields<GroupMapping>& fields) {
  fields.Add("type", &GroupMapping::type).Add("group", &GroupMapping::group);
}

void AudioMixerFactory::Describe(engine::Fields<AudioMixerFactory>& fields) {
  fields.Add("_mappings", &AudioMixerFactory::_mappings);
}

void AudioMixerFactory::OnInitialize() {
  ScriptableObjectSingleton::OnInitialize();
  // Since emplace never overwrites, entries left from an earlier initialization would win over the
  // current mappings.
  _lookup.clear();
  for (const GroupMapping& m : _mappings) _lookup.emplace(m.type, m.group);  // emplace keeps the first
}

std::string AudioMixerFactory::GetGroup(AudioGroupType type) {
  // Answered before Instance() is asked, so a sound without a group does not need the factory.
  if (type == AudioGroupType::None) return {};
  AudioMixerFactory* factory = Instance();
  auto it = factory->_lookup.find(type);
  return it == factory->_lookup.end() ? std::string() : it->second;
}

void AudioManager::OnCreated() {
  MonoSingleton::OnCreated();
  // The base step can leave this object no longer alive; it then gets no pool.
  if (!IsAlive()) return;
  engine::Ref<AudioManager> self(this);
  engine::ObjectPool<engine::Ref<AudioScript>>::Steps steps;
  steps.create = [self]() -> engine::Ref<AudioScript> {
    // Parented at creation: a player made in a scene's last frame must not die with that scene.
    engine::SceneObject& manager = self->Owner();
    engine::SceneObject& object = manager.GetScene()->CreateObject(engine::TypeRegistry::Of<AudioScript>().FullName());
    object.SetParent(&manager, false);
    auto& source = object.AddComponent<engine::AudioSource>();
    // The source exists before it has a clip; sound starts only when AudioScript calls Play on it.
    source.SetPlayOnAwake(false);
    return engine::Ref<AudioScript>(&object.AddComponent<AudioScript>());
  };
  steps.onGet = [](engine::Ref<AudioScript>& p) {
    if (p) p->Owner().SetActive(true);
  };
  steps.onRelease = [](engine::Ref<AudioScript>& p) {
    if (p) p->Owner().SetActive(false);
  };
  steps.destroy = [](engine::Ref<AudioScript>& p) {
    if (p) engine::Engine().Destroy(p->Owner());
  };
  _pool = std::make_unique<engine::ObjectPool<engine::Ref<AudioScript>>>(std::move(steps), true, kPoolCapacity,
                                                                         kPoolMaxIdle);
}

void AudioManager::OnDestroyed() {
  MonoSingleton::OnDestroyed();
  // With the ids gone, a player stopped after this point is not released.
  _activeAudioScripts.clear();
}

// A reference taken from the pool is not put back when dead, so the loop works through the dead
// idle players until it meets a living one or the pool creates a new one.
AudioScript* AudioManager::Take() {
  // Idle players can have died with their object; skip them rather than hand out a dead one.
  for (;;) {
    engine::Ref<AudioScript> player = _pool->Get();
    if (player) return player.Get();
  }
}

AudioScript* AudioManager::Play(AudioConfig* config, bool loop) {
  // Checked before Instance(), so a sound without a clip neither asks for the manager nor takes a
  // player.
  if (!config || !config->clip()) return nullptr;
  AudioManager* manager = Instance();
  if (!manager || !manager->_pool) return nullptr;
  AudioScript* player = manager->Take();
  player->Play(config, loop);
  // Without the recorded id, ReturnPool would ignore this player and it would never become idle
  // again.
  manager->_activeAudioScripts.insert(player->Id());
  return player;
}

AudioScript* AudioManager::Play(AudioConfig* config, const glm::vec3& position, bool loop) {
  if (!config || !config->clip()) return nullptr;
  AudioManager* manager = Instance();
  if (!manager || !manager->_pool) return nullptr;
  AudioScript* player = manager->Take();
  // Placed before it starts, so a 3D sound is heard from its position from the beginning.
  player->GetTransform().SetPosition(position);
  player->Play(config, loop);
  manager->_activeAudioScripts.insert(player->Id());
  return player;
}

void AudioManager::ReturnPool(AudioScript* player) {
  if (!player) return;
  AudioManager* manager = Instance();
  if (!manager || !manager->_pool) return;
  // The first stop erases one id and goes on; a second erases none and returns. Releasing twice
  // would put one player in the pool twice and let two sounds share it.
  if (manager->_activeAudioScripts.erase(player->Id()) == 0) return;  // a second stop releases nothing
  manager->_pool->Release(engine::Ref<AudioScript>(player));
}

}  // namespace ostrel
