#pragma once
// A node of a scene: name, layer, tag, active flag, ordered children and components. The first component is
// always its Transform (a RectTransform on interface objects). Objects are created by a Scene, by
// Instantiate or by the content loader, and destroyed through Destroy (deferred to the end of the frame).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/object_cast.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace engine {

class Scene;

class SceneObject : public Object {
 public:
  /// Use Scene::CreateObject or Instantiate; this is public for the loader and tests.
  explicit SceneObject(std::string_view name, const TypeInfo* transformType = nullptr);
  ~SceneObject() override;

  const TypeInfo& Type() const override;

  Transform& GetTransform() const { return *transform; }
  Scene* GetScene() const { return scene; }

  int Layer() const { return layer; }
  void SetLayer(int value) { layer = value; }
  /// This object and every one below it, on `value` (a model placed under a character takes its layer).
  void SetLayerRecursively(int value) {
    layer = value;
    for (SceneObject* child : children) child->SetLayerRecursively(value);
  }
  /// Static scenery: never moved, recoloured or given another model while it is shown, so the renderer may
  /// combine its models with their neighbours' into one mesh (the mesh is remade when static renderers are
  /// shown or hidden). Off by default.
  bool IsStatic() const { return isStatic; }
  void SetStatic(bool value) { isStatic = value; }
  /// This object and every one below it, depth first.
  void SetStaticRecursively(bool value) {
    isStatic = value;
    for (SceneObject* child : children) child->SetStaticRecursively(value);
  }
  const std::string& Tag() const { return tag; }
  void SetTag(std::string_view value) { tag = value; }
  bool CompareTag(std::string_view value) const { return tag == value; }

  bool ActiveSelf() const { return activeSelf; }
  bool ActiveInHierarchy() const { return activeInHierarchy; }
  /// Runs awake/enable or disable hooks of the subtree at once.
  void SetActive(bool value);

  // Hierarchy.
  SceneObject* Parent() const { return parent; }
  const std::vector<SceneObject*>& Children() const { return children; }
  size_t ChildCount() const { return children.size(); }
  SceneObject* Child(size_t index) const { return children.at(index); }
  /// Reparents; with keepWorld the world placement stays, otherwise the local one. nullptr makes it a scene root.
  void SetParent(SceneObject* newParent, bool keepWorld = true);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingCount()) - 1); }
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  /// A descendant by path ("Panel/Button"); nullptr when missing. Inactive ones are found too.
  SceneObject* Find(std::string_view path) const;
  /// Slash-separated path from the scene root.
  std::string Path() const;
  bool IsDescendantOf(const SceneObject& ancestor) const;

  // Components.
  const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
  /// Adds a component and, when the object is active, runs its awake and enable hooks before returning.
  Component& AddComponent(const TypeInfo& type);
  template <class T>
  T& AddComponent() {
    return static_cast<T&>(AddComponent(TypeRegistry::Of<T>()));
  }
  /// First component of type T (base classes and interfaces match), or nullptr.
  template <class T>
  T* GetComponent() const {
    for (auto& c : components)
      if (auto* t = ObjectCast<T>(c.get()); t && c->IsAlive()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components)
      if (auto* t = ObjectCast<T>(c.get()); t && c->IsAlive()) out.push_back(t);
    return out;
  }
  /// Self first, then parents.
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  /// Self first, then children depth first; inactive objects only with includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (SceneObject* child : children)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }

 private:
  friend class Scene;
  friend class Runtime;
  friend class Component;
  friend class ContentLoader;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy) return;
    for (auto& c : components)
      if (auto* t = ObjectCast<T>(c.get()); t && c->IsAlive()) out.push_back(t);
    for (SceneObject* child : children) child->CollectInChildren(out, includeInactive);
  }
  size_t SiblingCount() const;
  void UpdateActiveInHierarchy(bool parentActive);
  void AttachComponent(std::unique_ptr<Component> component);
  void SetSceneRecursive(Scene* target);

  std::string tag = "Untagged";
  int layer = 0;
  bool activeSelf = true;
  bool isStatic = false;
  bool activeInHierarchy = false;  // becomes true when placed in a scene
  bool destroyRequested = false;
  SceneObject* parent = nullptr;
  Scene* scene = nullptr;
  std::vector<SceneObject*> children;  // owned: destroyed with this object
  std::vector<std::unique_ptr<Component>> components;
  Transform* transform = nullptr;
};

template <class T>
T* Component::GetComponent() const {
  return owner->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent() const {
  return owner->GetComponentInParent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner->GetComponentInChildren<T>(includeInactive);
}

}  // namespace engine
