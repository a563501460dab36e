#pragma once
// Helpers over scene objects: placed copies, a per-object cache of components looked up by type, component and
// child removal, child activation, a layer walk over the active part of a tree, and renderer bounds.
//
// The cache is keyed by the object's id, which is never reused, and holds weak handles: a copy never sees
// the components of a dead object that had its address. A lookup that found nothing is cached too and not
// retried until the object's cache is cleared; a cached component that is later destroyed reads as none.
// Entries leave only through the Clear and WithCache functions (and an engine reset).

#include <glm/glm.hpp>

#include <cstdint>
#include <typeindex>

#include "engine/render/bounds.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"

namespace ostrel::ExtensionsGameObject {

namespace detail {
/// The cached component of type `type` on `object`, looking it up with `find` the first time.
engine::Component* CachedComponent(const engine::SceneObject& object, std::type_index type,
                                   engine::Component* (*find)(const engine::SceneObject&));
template <class T>
engine::Component* FindComponent(const engine::SceneObject& object) {
  return dynamic_cast<engine::Component*>(object.GetComponent<T>());
}
}  // namespace detail

/// A copy without parent at the original's world position plus `offset`, with its world rotation.
engine::SceneObject& CreateRelative(const engine::SceneObject& original, const glm::vec3& offset);
/// A copy under `parent` whose local position is the original's world position and whose local scale is the
/// original's.
engine::SceneObject& CreateRelativeLocal(const engine::SceneObject& original, engine::SceneObject& parent);

/// The object's component of type T through the cache; nullptr when it had none at the first lookup.
template <class T>
T* Get(const engine::SceneObject& object) {
  return dynamic_cast<T*>(detail::CachedComponent(object, typeid(T), &detail::FindComponent<T>));
}
template <class T>
T* Get(const engine::Component& component) {
  return Get<T>(component.Owner());
}
void ClearComponentCache(const engine::SceneObject& object);
void ClearAllComponentCaches();
/// Clears the object's cache, then destroys it at the end of the frame.
void DestroyWithCache(engine::SceneObject& object);
/// Clears the object's cache, then destroys it at once (not from inside its own hooks).
void DestroyImmediateWithCache(engine::SceneObject& object);

/// Destroys the first component of type T, when there is one, at the end of the frame. The cache keeps its entry.
template <class T>
void RemoveComponent(engine::SceneObject& object) {
  if (T* component = object.GetComponent<T>()) engine::Engine().Destroy(dynamic_cast<engine::Object&>(*component));
}
/// Destroys every component of type T, last first, at the end of the frame.
template <class T>
void RemoveComponents(engine::SceneObject& object) {
  auto components = object.GetComponents<T>();
  for (auto it = components.rbegin(); it != components.rend(); ++it)
    engine::Engine().Destroy(dynamic_cast<engine::Object&>(**it));
}

/// Every child, last first: at the end of the frame, or at once.
void DestroyChildren(engine::SceneObject& object);
void DestroyChildrenImmediate(engine::SceneObject& object);
/// Activates or deactivates every child, last first.
void SetActiveChildren(engine::SceneObject& object, bool isActive);
/// The layer of the object and of every descendant active in the hierarchy; inactive ones and everything below
/// them keep theirs.
void SetLayerRecursively(engine::SceneObject& object, int layerNumber);
/// World bounds around the mesh renderers of the object and its active descendants; zero bounds at the origin
/// when there are none.
engine::Bounds GetRendererBounds(const engine::SceneObject& object);
/// Destroys the object at once; nothing for none.
void TryRemove(engine::SceneObject* object);

}  // namespace ostrel::ExtensionsGameObject
