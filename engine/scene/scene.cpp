/*
 * Owns a scene's root objects: creates them, keeps their order, looks them up by path and deletes
 * them, each with its subtree, when the scene goes.
 */
#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/scene/runtime.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex, std::string path) : path(std::move(path)) {
  handle.name = std::move(name);
  handle.buildIndex = buildIndex;
}

Scene::~Scene() {
  for (SceneObject* root : roots) delete root;
}

SceneObject& Scene::CreateObject(std::string_view name, const TypeInfo* transformType) {
  auto* object = new SceneObject(name, transformType);
  // The scene is set and the root linked before activation, so the transform's awake hook already
  // finds the object in its place.
  object->scene = this;
  AddRoot(object);
  object->UpdateActiveInHierarchy(true);
  return *object;
}

void Scene::AddRoot(SceneObject* object, int index) {
  if (index < 0 || index > static_cast<int>(roots.size())) {
    roots.push_back(object);
  } else {
    roots.insert(roots.begin() + index, object);
  }
}

void Scene::RemoveRoot(SceneObject* object) {
  roots.erase(std::remove(roots.begin(), roots.end(), object), roots.end());
}

// Roots sharing a name are tried in turn: for "A/B" with two roots A, the second is searched when
// the first has no B.
SceneObject* Scene::Find(std::string_view pathOrName) const {
  size_t slash = pathOrName.find('/');
  std::string_view head = pathOrName.substr(0, slash);
  for (SceneObject* root : roots) {
    if (!root->IsAlive() || root->Name() != head) continue;
    if (slash == std::string_view::npos) return root;
    if (SceneObject* found = root->Find(pathOrName.substr(slash + 1))) return found;
  }
  return nullptr;
}

}  // namespace engine
