#pragma once
// A loaded scene: its name, build index, content path and root objects. Scenes are loaded by SceneManager.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene_object.h"

namespace engine {

/// A value handle to a scene that stays readable after the scene is unloaded.
struct SceneHandle {
  uint64_t id = 0;
  std::string name;
  int buildIndex = -1;
  bool IsValid() const { return id != 0; }
  bool operator==(const SceneHandle& o) const { return id == o.id; }
};

class Scene {
 public:
  Scene(std::string name, int buildIndex, std::string path);
  ~Scene();

  const std::string& Name() const { return handle.name; }
  int BuildIndex() const { return handle.buildIndex; }
  const std::string& Path() const { return path; }
  const SceneHandle& Handle() const { return handle; }
  bool IsLoaded() const { return loaded; }

  /// Creates an empty active root object in this scene (awake hooks run as components are added).
  SceneObject& CreateObject(std::string_view name, const TypeInfo* transformType = nullptr);
  const std::vector<SceneObject*>& Roots() const { return roots; }
  /// A root or descendant by path ("HUD/Joystick"), or the first object anywhere with that name.
  SceneObject* Find(std::string_view pathOrName) const;

 private:
  friend class SceneObject;
  friend class Runtime;
  friend class SceneManager;
  friend class ContentLoader;
  void AddRoot(SceneObject* object, int index = -1);
  void RemoveRoot(SceneObject* object);

  SceneHandle handle;
  std::string path;
  std::vector<SceneObject*> roots;  // owned
  bool loaded = true;
};

}  // namespace engine
