/*
 * Fills the component caches on first read and connects MonoBase to the callback hub. The
 * accessors pass a fetch step to CachedRef or CachedRect, which run it only while the cache reads
 * as none. MonoBase adds its three tick methods to the hub when enabled and removes them when
 * disabled.
 */
#include "framework/core/mono_cached.h"

#include "framework/core/mono_callback.h"

namespace ostrel {

engine::Transform* MonoCached::transformCached() {
  return CachedRef(_transform, [this] { return &GetTransform(); });
}
engine::SceneObject* MonoCached::gameObjectCached() {
  return CachedRef(_gameObject, [this] { return &Owner(); });
}

engine::Transform* MonoCachedAll::transformCached() {
  return CachedRef(_transform, [this] { return &GetTransform(); });
}
engine::SceneObject* MonoCachedAll::gameObjectCached() {
  return CachedRef(_gameObject, [this] { return &Owner(); });
}
engine::RectTransform* MonoCachedAll::rectTransformCached() {
  return CachedRect(_rectTransform, GetTransform());
}

engine::SceneObject* MonoUICached::gameObjectCached() {
  return CachedRef(_gameObject, [this] { return &Owner(); });
}
engine::RectTransform* MonoUICached::rectTransformCached() {
  return CachedRect(_rectTransform, GetTransform());
}

engine::Transform* MonoBase::TransformCached() {
  return CachedRef(_transform, [this] { return &GetTransform(); });
}
engine::SceneObject* MonoBase::GameObjectCached() {
  return CachedRef(_gameObject, [this] { return &Owner(); });
}

// An override that does not call this base version gets no ticks. The first component enabled may
// create the hub, since Instance() makes one when none is found.
void MonoBase::OnEnabled() {
  MonoCallback* hub = MonoCallback::Instance();
  if (!hub) return;
  hub->EventUpdate.Add(this, &MonoBase::Tick);
  hub->EventLateUpdate.Add(this, &MonoBase::LateTick);
  hub->EventFixedUpdate.Add(this, &MonoBase::FixedTick);
}

// Removes the same three pairs that OnEnabled added, so the two lists must change together.
void MonoBase::OnDisabled() {
  if (MonoSingleton<MonoCallback>::IsDestroyed()) return;
  MonoCallback* hub = MonoCallback::Instance();
  if (!hub) return;
  hub->EventUpdate.Remove(this, &MonoBase::Tick);
  hub->EventLateUpdate.Remove(this, &MonoBase::LateTick);
  hub->EventFixedUpdate.Remove(this, &MonoBase::FixedTick);
}

}  // namespace ostrel
