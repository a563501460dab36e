#pragma once
// Behaviour bases that cache what a component asks the engine for again and again: its transform, its object,
// its rectangle transform and sibling components. A cache is refilled whenever its object was destroyed; an
// answer of none is not remembered.

#include <typeindex>
#include <unordered_map>

#include "engine/scene/behaviour.h"
#include "engine/scene/scene_object.h"

namespace engine {
class RectTransform;
}

namespace ostrel {

/// Refills `cache` from `fetch` when it reads as none.
template <class T, class Fetch>
T* CachedRef(engine::Ref<T>& cache, Fetch fetch) {
  if (!cache) cache = engine::Ref<T>(fetch());
  return cache.Get();
}

/// The rectangle-transform cache holds the transform only when it is one; otherwise it is asked again.
inline engine::RectTransform* CachedRect(engine::Ref<engine::Transform>& cache, engine::Transform& transform) {
  if (!cache && transform.AsRect()) cache = engine::Ref<engine::Transform>(&transform);
  return cache ? cache->AsRect() : nullptr;
}

class MonoCached : public engine::Behaviour {
 public:
  engine::Transform* transformCached();
  engine::SceneObject* gameObjectCached();

 private:
  engine::Ref<engine::SceneObject> _gameObject;
  engine::Ref<engine::Transform> _transform;
};

class MonoCachedAll : public engine::Behaviour {
 public:
  engine::Transform* transformCached();
  engine::SceneObject* gameObjectCached();
  /// The transform when it is a rectangle transform, otherwise none (asked again at every read).
  engine::RectTransform* rectTransformCached();

 private:
  engine::Ref<engine::SceneObject> _gameObject;
  engine::Ref<engine::Transform> _transform;
  engine::Ref<engine::Transform> _rectTransform;
};

class MonoUICached : public engine::Behaviour {
 public:
  engine::SceneObject* gameObjectCached();
  engine::RectTransform* rectTransformCached();

 private:
  engine::Ref<engine::SceneObject> _gameObject;
  engine::Ref<engine::Transform> _rectTransform;
};

/// Caches sibling, parent and child component searches by type until the found component is destroyed.
class MonoCachedComponent : public MonoCached {
 public:
  template <class T>
  T* GetCachedComponent() {
    return Lookup<T>(_localCache, [this] { return Owner().GetComponent<T>(); });
  }
  template <class T>
  T* GetCachedComponentInParent() {
    return Lookup<T>(_parentCache, [this] { return Owner().GetComponentInParent<T>(); });
  }
  template <class T>
  T* GetCachedComponentInChildren() {
    return Lookup<T>(_childrenCache, [this] { return Owner().GetComponentInChildren<T>(); });
  }

 private:
  using Cache = std::unordered_map<std::type_index, engine::Ref<engine::Component>>;
  template <class T, class Search>
  T* Lookup(Cache& cache, Search search) {
    auto it = cache.find(typeid(T));
    if (it != cache.end() && it->second) return dynamic_cast<T*>(it->second.Get());
    T* found = search();
    cache[typeid(T)] = engine::Ref<engine::Component>(found);
    return found;
  }
  Cache _localCache;
  Cache _parentCache;
  Cache _childrenCache;
};

/// A behaviour ticked by the callback hub instead of the engine: Tick, LateTick and FixedTick run after the
/// default-order components of each phase, in the order in which the MonoBase components were last enabled.
class MonoBase : public engine::Behaviour {
 public:
  engine::Transform* TransformCached();
  engine::SceneObject* GameObjectCached();

 protected:
  void OnEnable() final { OnEnabled(); }
  void OnDisable() final { OnDisabled(); }
  virtual void OnEnabled();
  virtual void OnDisabled();
  virtual void Tick() {}
  virtual void LateTick() {}
  virtual void FixedTick() {}

 private:
  engine::Ref<engine::SceneObject> _gameObject;
  engine::Ref<engine::Transform> _transform;
};

}  // namespace ostrel
