/*
 * Looks up components through a cache kept per object and type, makes placed copies of objects,
 * and applies removal, activation and layers to children. Lookups fill one shared cache held in
 * resettable engine state. Removal and activation of children run over a snapshot of weak handles,
 * while the layer walk reads the live child lists.
 */
#include "framework/core/extensions_game_object.h"

#include <unordered_map>
#include <vector>

#include "engine/core/static_state.h"
#include "engine/render/mesh_renderer.h"

namespace ostrel::ExtensionsGameObject {

namespace {
using TypeCache = std::unordered_map<std::type_index, engine::Ref<engine::Component>>;
struct ComponentCache {
  std::unordered_map<uint64_t, TypeCache> byObject;  // by object id, never reused
};
ComponentCache& _componentCache() {
  return engine::ResettableState<ComponentCache>();
}

/// Children as they stand now: destroying or deactivating one may change the list.
std::vector<engine::Ref<engine::SceneObject>> ChildrenLastFirst(const engine::SceneObject& object) {
  std::vector<engine::Ref<engine::SceneObject>> out(object.Children().rbegin(), object.Children().rend());
  return out;
}

// The starting object takes the layer without an active test. If it is inactive, no child is
// active in the hierarchy, so it alone changes.
void SetLayerOfActive(engine::SceneObject& object, int layerNumber) {
  object.SetLayer(layerNumber);
  for (engine::SceneObject* child : object.Children())
    if (child->ActiveInHierarchy()) SetLayerOfActive(*child, layerNumber);
}
}  // namespace

engine::Component* detail::CachedComponent(const engine::SceneObject& object, std::type_index type,
                                           engine::Component* (*find)(const engine::SceneObject&)) {
  // A null result is stored as an empty handle, and the test below asks whether the entry exists,
  // not whether the handle is live. `find` must not clear the cache, since `inner` refers into the
  // map.
  TypeCache& inner = _componentCache().byObject[object.Id()];
  auto it = inner.find(type);
  if (it == inner.end()) it = inner.emplace(type, engine::Ref<engine::Component>(find(object))).first;
  return it->second.Get();
}

engine::SceneObject& CreateRelative(const engine::SceneObject& original, const glm::vec3& offset) {
  const engine::Transform& from = original.GetTransform();
  glm::vec3 position = from.Position() + offset;
  glm::quat rotation = from.Rotation();
  engine::SceneObject& copy = engine::Engine().Instantiate(original);
  copy.GetTransform().SetPosition(position);
  copy.GetTransform().SetRotation(rotation);
  return copy;
}

engine::SceneObject& CreateRelativeLocal(const engine::SceneObject& original, engine::SceneObject& parent) {
  glm::vec3 position = original.GetTransform().Position();
  glm::vec3 scale = original.GetTransform().LocalScale();
  engine::SceneObject& copy = engine::Engine().Instantiate(original, &parent);
  // A world value becomes a local one: with the original at world x 5 and an unrotated, unscaled
  // parent at x 10, the copy lands at world x 15.
  copy.GetTransform().SetLocalPosition(position);
  copy.GetTransform().SetLocalScale(scale);
  return copy;
}

void ClearComponentCache(const engine::SceneObject& object) {
  _componentCache().byObject.erase(object.Id());
}

void ClearAllComponentCaches() {
  _componentCache().byObject.clear();
}

void DestroyWithCache(engine::SceneObject& object) {
  ClearComponentCache(object);
  engine::Engine().Destroy(object);
}

void DestroyImmediateWithCache(engine::SceneObject& object) {
  // Comes first because the object's id is needed as the key, and the object is gone after the
  // next call.
  ClearComponentCache(object);
  engine::Engine().DestroyImmediate(object);
}

void DestroyChildren(engine::SceneObject& object) {
  // Destroying one child may take a later one with it, so each handle is tested before use.
  for (auto& child : ChildrenLastFirst(object))
    if (child) engine::Engine().Destroy(*child);
}

void DestroyChildrenImmediate(engine::SceneObject& object) {
  for (auto& child : ChildrenLastFirst(object))
    if (child) engine::Engine().DestroyImmediate(*child);
}

void SetActiveChildren(engine::SceneObject& object, bool isActive) {
  for (auto& child : ChildrenLastFirst(object))
    if (child) child->SetActive(isActive);
}

void SetLayerRecursively(engine::SceneObject& object, int layerNumber) {
  SetLayerOfActive(object, layerNumber);
}

engine::Bounds GetRendererBounds(const engine::SceneObject& object) {
  engine::Bounds bounds;
  if (auto* own = object.GetComponent<engine::MeshRenderer>()) bounds = own->WorldBounds();
  for (engine::MeshRenderer* renderer : object.GetComponentsInChildren<engine::MeshRenderer>())
    bounds.Encapsulate(renderer->WorldBounds());
  // Still empty when no renderer added anything; callers then get a plain zero box.
  if (bounds.IsEmpty()) return {glm::vec3(0), glm::vec3(0)};
  return bounds;
}

void TryRemove(engine::SceneObject* object) {
  if (object) engine::Engine().DestroyImmediate(*object);
}

}  // namespace ostrel::ExtensionsGameObject
