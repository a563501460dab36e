/*
 * Keeps one pool of scene objects per template path and reuses copies by switching them active and
 * inactive. PoolPrefabGlobal finds or creates the pool for a path, and its first use subscribes to
 * the hub's scene change event. On a scene change, pools that do not persist drop their idle
 * copies, while a PoolPrefabItem on a persistent copy gives that copy back to its pool.
 */
#include "framework/core/pool_prefab.h"

#include <map>

#include "engine/content/content_loader.h"
#include "engine/core/static_state.h"
#include "engine/scene/runtime.h"
#include "framework/core/extensions_game_object.h"
#include "framework/core/mono_callback.h"

namespace ostrel {

VANTER_TYPE(ostrel::PoolPrefabItem, "Ostrel.PoolPrefabItem", engine::Behaviour);

namespace {
struct Registry {
  std::map<std::string, std::unique_ptr<PoolPrefab>, std::less<>> _poolLookup;  // by template path; never shrinks
  // Resets together with the lookup, so the first pool request after a reset subscribes again.
  bool subscribed = false;
};
Registry& R() {
  return engine::ResettableState<Registry>();
}
void OnSceneChanged(engine::SceneHandle, engine::SceneHandle) {
  PoolPrefabGlobal::Clean();
}
}  // namespace

PoolPrefab::PoolPrefab(std::string prefab) : _prefab(std::move(prefab)) {
  Setup(kBareCapacity, kBareMaximum);
}

PoolPrefab::PoolPrefab(PoolPrefabConfig& config) : _prefab(config.prefab()), _config(&config) {
  // Must be set before Setup, which copies the flag into the create step.
  _persistent = config.dontDestroyOnLoad();
  // Negative settings are clamped before the cast, which would otherwise turn them into huge
  // sizes: a capacity of -3 becomes 0, and a maximum of 0 becomes 1.
  Setup(static_cast<size_t>(std::max(0, config.spawnCapacity())),
        static_cast<size_t>(std::max(1, config.spawnCapacityMax())));
  // Takes all the starting copies before giving any back. Releasing inside the first loop would
  // hand the same copy out again, so a spawnAtStart of 5 would make one object instead of five.
  // Each copy is briefly active on the way.
  std::vector<engine::SceneObject*> made;
  for (int i = 0; i < config.spawnAtStart(); ++i) made.push_back(&Get());
  for (engine::SceneObject* copy : made) Release(*copy);
}

void PoolPrefab::Setup(size_t capacity, size_t maximum) {
  engine::ObjectPool<engine::Ref<engine::SceneObject>>::Steps steps;
  // The create step captures local copies, so it does not depend on this object's fields.
  std::string prefab = _prefab;
  bool persistent = _persistent;
  steps.create = [prefab, persistent] {
    engine::SceneObject& copy = engine::ContentLoader::Instantiate(prefab, nullptr);
    if (persistent) engine::Engine().DontDestroyOnLoad(copy);
    return engine::Ref<engine::SceneObject>(&copy);
  };
  steps.onGet = [](engine::Ref<engine::SceneObject>& copy) {
    if (copy) copy->SetActive(true);
  };
  steps.onRelease = [](engine::Ref<engine::SceneObject>& copy) {
    if (copy) copy->SetActive(false);
  };
  // Given back twice is not detected: the pool trusts its callers, as it always has.
  _pool = std::make_unique<engine::ObjectPool<engine::Ref<engine::SceneObject>>>(std::move(steps), false, capacity,
                                                                                 maximum);
}

engine::SceneObject& PoolPrefab::Get() {
  // Idle copies may have died with their scene (a persistent copy put under a scene's canvas): skip them.
  for (;;) {
    // Each turn uses up one idle entry. Once none is left, the create step supplies a live copy
    // and the loop ends.
    engine::Ref<engine::SceneObject> copy = _pool->Get();
    if (copy) return *copy;
  }
}

void PoolPrefab::Release(engine::SceneObject& instance) {
  _pool->Release(engine::Ref<engine::SceneObject>(&instance));
}

void PoolPrefab::Clear() {
  _pool->Clear();
}

void PoolPrefabGlobal::Init() {
  Registry& r = R();
  if (r.subscribed) return;
  MonoCallback* hub = MonoCallback::Instance();
  // The flag stays false here, so a later call tries again.
  if (!hub) return;  // quitting
  hub->EventActiveSceneChanged.Add(*hub, OnSceneChanged);
  r.subscribed = true;
}

// The first request for a path decides its pool. A later config with the same path gets the
// existing pool, and its own capacities and persistence flag are not applied to it.
PoolPrefab& PoolPrefabGlobal::GetPool(PoolPrefabConfig& config) {
  Init();
  auto& pools = R()._poolLookup;
  auto it = pools.find(config.prefab());
  if (it == pools.end()) it = pools.emplace(config.prefab(), std::make_unique<PoolPrefab>(config)).first;
  return *it->second;
}

PoolPrefab& PoolPrefabGlobal::GetPool(std::string_view prefab) {
  Init();
  auto& pools = R()._poolLookup;
  // The map's transparent comparison lets a string view be looked up directly; a string is built
  // only when the pool has to be created.
  auto it = pools.find(prefab);
  if (it == pools.end())
    it = pools.emplace(std::string(prefab), std::make_unique<PoolPrefab>(std::string(prefab))).first;
  return *it->second;
}

engine::SceneObject& PoolPrefabGlobal::Get(PoolPrefabConfig& config) {
  return GetPool(config).Get();
}
engine::SceneObject& PoolPrefabGlobal::Get(std::string_view prefab) {
  return GetPool(prefab).Get();
}
// The config must name the path the copy was taken from, because the copy goes into whichever pool
// that path finds. A path without a pool gets one here.
void PoolPrefabGlobal::Release(PoolPrefabConfig& config, engine::SceneObject& instance) {
  GetPool(config).Release(instance);
}
void PoolPrefabGlobal::Release(std::string_view prefab, engine::SceneObject& instance) {
  GetPool(prefab).Release(instance);
}

// Builds pools ahead of use, so their starting copies exist before the first Get. Null entries and
// paths that already have a pool are skipped.
void PoolPrefabGlobal::Construct(const std::vector<PoolPrefabConfig*>& configs) {
  for (PoolPrefabConfig* config : configs)
    if (config && !R()._poolLookup.contains(config->prefab())) GetPool(*config);
}

void PoolPrefabGlobal::Clean() {
  // A pool made from a bare path has no config and is cleared like a non-persistent one. The pools
  // themselves stay in the map, so references from GetPool remain valid.
  for (auto& [prefab, pool] : R()._poolLookup)
    if (!pool->Config() || !pool->Config()->dontDestroyOnLoad()) pool->Clear();
}

void PoolPrefabItem::Describe(engine::Fields<PoolPrefabItem>& fields) {
  fields.Add("_config", &PoolPrefabItem::_config);
}

void PoolPrefabItem::OnStart() {
  if (!_config || !_config->dontDestroyOnLoad()) return;
  MonoCallback* hub = MonoCallback::Instance();
  if (!hub) return;  // quitting: nothing to come back to
  // Owned by this item: once it is destroyed the hub skips it.
  hub->EventActiveSceneChanged.Add(this, &PoolPrefabItem::MonoCallback_EventActiveSceneChanged);
  _subscribed = true;
}

void PoolPrefabItem::MonoCallback_EventActiveSceneChanged(engine::SceneHandle, engine::SceneHandle) {
  // An idle copy is inactive and already in its pool. Releasing it again would store it twice, and
  // two later Get calls could return the same object.
  if (_config && Owner().ActiveInHierarchy()) PoolPrefabGlobal::Release(*_config, Owner());
}

void PoolPrefabItem::OnDestroy() {
  ExtensionsGameObject::ClearComponentCache(Owner());
  // Items that never subscribed leave early, since asking for the instance could create a hub with
  // nothing to remove from it.
  if (!_subscribed || MonoCallback::IsDestroyed()) return;
  if (MonoCallback* hub = MonoCallback::Instance())
    hub->EventActiveSceneChanged.Remove(this, &PoolPrefabItem::MonoCallback_EventActiveSceneChanged);
}

}  // namespace ostrel
