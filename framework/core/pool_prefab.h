#pragma once
// Pools of template copies for objects shown many times for a short while (floating damage texts above all).
// PoolPrefabGlobal keeps one pool per template path, made on first request, and empties the pools of the scene
// at every change of the active scene; persistent pools (a configuration with _dontDestroyOnLoad) keep their idle
// copies, and PoolPrefabItem brings their copies in use back to them. Taking skips copies that died meanwhile.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object_pool.h"
#include "engine/scene/scene.h"
#include "framework/core/mono_cached.h"
#include "framework/core/pool_prefab_config.h"

namespace ostrel {

class PoolPrefab {
 public:
  static constexpr size_t kBareCapacity = 10;
  static constexpr size_t kBareMaximum = 10000;

  explicit PoolPrefab(std::string prefab);
  explicit PoolPrefab(PoolPrefabConfig& config);

  /// An active copy: the idle one given back last, or a new one.
  engine::SceneObject& Get();
  void Release(engine::SceneObject& instance);
  /// Forgets every idle copy (they stay in their scene, inactive).
  void Clear();
  PoolPrefabConfig* Config() const { return _config.Get(); }
  bool HasConfig() const { return _config.WasSet(); }
  size_t CountInactive() const { return _pool->CountInactive(); }
  const std::string& Prefab() const { return _prefab; }

 private:
  void Setup(size_t capacity, size_t maximum);
  std::string _prefab;
  engine::Ref<PoolPrefabConfig> _config;
  bool _persistent = false;
  std::unique_ptr<engine::ObjectPool<engine::Ref<engine::SceneObject>>> _pool;
};

struct PoolPrefabGlobal {
  static PoolPrefab& GetPool(PoolPrefabConfig& config);
  static PoolPrefab& GetPool(std::string_view prefab);
  static engine::SceneObject& Get(PoolPrefabConfig& config);
  static engine::SceneObject& Get(std::string_view prefab);
  static void Release(PoolPrefabConfig& config, engine::SceneObject& instance);
  static void Release(std::string_view prefab, engine::SceneObject& instance);
  /// Makes, in order, the pool of every configuration whose template has none yet.
  static void Construct(const std::vector<PoolPrefabConfig*>& configs);
  /// Empties the scene's pools, as at a scene change.
  static void Clean();
  /// Subscribes the scene-change handler on the callback hub (done by the first request too).
  static void Init();
};

/// On a template: a persistent copy returns to its pool at each change of the active scene.
class PoolPrefabItem : public MonoCached {
 public:
  static void Describe(engine::Fields<PoolPrefabItem>& fields);
  PoolPrefabConfig* config() const { return _config.Get(); }

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void MonoCallback_EventActiveSceneChanged(engine::SceneHandle sceneCurrent, engine::SceneHandle sceneNext);
  engine::Ref<PoolPrefabConfig> _config;
  bool _subscribed = false;
};

}  // namespace ostrel
