/*
 * Keeps the object tree and drives the awake, enable and disable hooks of its components. An
 * object is active in the hierarchy when its own flag is set, its parent is active (for a root: it
 * has a scene) and no destruction was requested. SetActive and SetParent both end in
 * UpdateActiveInHierarchy, which applies a change to the components first and then to the
 * children. Hooks may change the tree while it is being walked, so state is written before a hook
 * runs and read again after it.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"

namespace engine {

VANTER_TYPE(engine::SceneObject, "Engine.SceneObject", engine::SceneObject);

SceneObject::SceneObject(std::string_view objectName, const TypeInfo* transformType) {
  name = objectName;
  std::unique_ptr<Object> made = transformType ? transformType->Create() : std::make_unique<Transform>();
  auto* t = dynamic_cast<Transform*>(made.get());
  if (!t) throw std::logic_error("the first component of an object must be a transform");
  // Released only once the cast has succeeded: until then `made` still owns the object and frees
  // it when the throw unwinds.
  made.release();
  AttachComponent(std::unique_ptr<Component>(t));
  transform = t;
  if (Runtime::Exists()) ++Runtime::Current().liveObjects;
}

// Deletes the subtree first, while this object's own components still exist. It does not unlink
// itself from its parent or scene.
SceneObject::~SceneObject() {
  for (SceneObject* child : children) delete child;
  children.clear();
  components.clear();
  if (Runtime::Exists() && Runtime::Current().liveObjects > 0) --Runtime::Current().liveObjects;
}

const TypeInfo& SceneObject::Type() const {
  return TypeRegistry::Of<SceneObject>();
}

void SceneObject::AttachComponent(std::unique_ptr<Component> component) {
  component->owner = this;
  Component& ref = *component;
  // typeid on a reference gives the dynamic type, so a derived component is registered under its
  // own class, not as Component.
  component->type = TypeRegistry::Find(typeid(ref));
  components.push_back(std::move(component));
}

Component& SceneObject::AddComponent(const TypeInfo& type) {
  std::unique_ptr<Object> made = type.Create();
  auto* c = dynamic_cast<Component*>(made.get());
  if (!c) throw std::logic_error(type.FullName() + " is not a component");
  made.release();
  AttachComponent(std::unique_ptr<Component>(c));
  if (activeInHierarchy) {
    // Set before the hook, so that if OnAwake switches the object off and on again, the nested
    // activation does not run it a second time.
    c->awake = true;
    Runtime::Guard("OnAwake", [c] { c->OnAwake(); });
    // OnAwake may have deactivated the object; OnEnable then waits for the next activation.
    if (activeInHierarchy && c->enabled && !c->enabledCalled && c->IsAlive()) Runtime::Current().ComponentEnabled(*c);
  }
  return *c;
}

void SceneObject::SetActive(bool value) {
  if (activeSelf == value) return;
  activeSelf = value;
  // A root counts as having an active parent once it is in a scene; without a scene it stays
  // inactive whatever its own flag says.
  bool parentActive = parent ? parent->activeInHierarchy : (scene != nullptr);
  UpdateActiveInHierarchy(parentActive);
}

namespace {
/// `count` pointers, inline up to kInline, else on the heap.
template <class T>
class Snapshot {
 public:
  explicit Snapshot(size_t count) : count(count) {
    // Up to 16 pointers use the inline array; a count of 17 moves all of them to the heap.
    if (count > kInline) heap.resize(count);
  }
  T** begin() { return count > kInline ? heap.data() : inline_.data(); }
  T** end() { return begin() + count; }
  T*& operator[](size_t i) { return begin()[i]; }

 private:
  static constexpr size_t kInline = 16;
  size_t count;
  std::array<T*, kInline> inline_{};
  std::vector<T*> heap;
};
}  // namespace

void SceneObject::UpdateActiveInHierarchy(bool parentActive) {
  bool now = parentActive && activeSelf && !destroyRequested;
  // Stopping here also skips the subtree, which is right because the children depend on this flag
  // alone from above. A child switched off by itself stops here too when its parent is shown.
  if (now == activeInHierarchy) return;
  activeInHierarchy = now;
  Runtime& runtime = Runtime::Current();
  // Hooks may add components or children; walk copies (on the stack while they are short, since objects are
  // shown and hidden during play).
  Snapshot<Component> list(components.size());
  for (size_t i = 0; i < components.size(); ++i) list[i] = components[i].get();
  for (Component* c : list) {
    // When a hook flips the active state, the nested call has already handled the components, so
    // the rest of this outdated walk is skipped.
    if (!c->IsAlive() || activeInHierarchy != now) continue;
    if (now) {
      if (!c->awake) {
        c->awake = true;
        Runtime::Guard("OnAwake", [c] { c->OnAwake(); });
      }
      if (c->enabled && !c->enabledCalled && activeInHierarchy) runtime.ComponentEnabled(*c);
    } else if (c->enabledCalled) {
      runtime.ComponentDisabled(*c);
    }
  }
  Snapshot<SceneObject> kids(children.size());
  std::copy(children.begin(), children.end(), kids.begin());
  // Children get the current flag, not `now`, because a hook may have changed it; a child that a
  // hook moved elsewhere is left to its new parent.
  for (SceneObject* child : kids)
    if (child->parent == this) child->UpdateActiveInHierarchy(activeInHierarchy);
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorld) {
  if (newParent == parent) return;
  if (newParent && (newParent == this || newParent->IsDescendantOf(*this)))
    throw std::logic_error("an object cannot become its own descendant");
  // Read before the links change, since these values are computed through the old parent.
  glm::vec3 worldPos = transform->Position();
  glm::quat worldRot = transform->Rotation();
  glm::vec3 worldScale = transform->LossyScale();
  if (parent) {
    auto& siblings = parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  } else if (scene) {
    scene->RemoveRoot(this);
  }
  parent = newParent;
  if (newParent) {
    newParent->children.push_back(this);
    SetSceneRecursive(newParent->scene);
  } else if (scene) {
    scene->AddRoot(this);
  }
  if (keepWorld) {
    transform->SetPosition(worldPos);
    transform->SetRotation(worldRot);
    glm::vec3 parentScale = newParent ? newParent->transform->LossyScale() : glm::vec3(1);
    // A mirrored parent keeps its sign; only a flattened axis is left as it is.
    glm::vec3 local = worldScale;
    // Divides per axis: world scale 2 under a parent scale of 4 gives local 0.5, and under -2
    // gives -1.
    for (int i = 0; i < 3; ++i)
      if (std::abs(parentScale[i]) > 1e-6f) local[i] = worldScale[i] / parentScale[i];
    transform->SetLocalScale(local);
  }
  // Needed without keepWorld too: the local values stay, but the cached world matrices of the
  // subtree were built through the old parent.
  transform->MarkDirty();
  transform->OnParentChanged();
  // Comes last, so hooks run with the final parent, scene and placement.
  UpdateActiveInHierarchy(newParent ? newParent->activeInHierarchy : scene != nullptr);
}

void SceneObject::SetSceneRecursive(Scene* target) {
  scene = target;
  for (SceneObject* child : children) child->SetSceneRecursive(target);
}

size_t SceneObject::SiblingCount() const {
  if (parent) return parent->children.size();
  return scene ? scene->roots.size() : 1;
}

// Position among the siblings, or among the scene's roots; 0 for an object that is in neither
// list.
int SceneObject::SiblingIndex() const {
  const auto& list = parent ? parent->children : (scene ? scene->roots : std::vector<SceneObject*>{});
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void SceneObject::SetSiblingIndex(int index) {
  auto* list = parent ? &parent->children : (scene ? &scene->roots : nullptr);
  if (!list) return;
  list->erase(std::remove(list->begin(), list->end(), this), list->end());
  // The index counts positions with this object already taken out: in A, B, C, moving A to 2
  // leaves B, C and inserts at the end, giving B, C, A.
  index = std::clamp(index, 0, static_cast<int>(list->size()));
  list->insert(list->begin() + index, this);
  if (parent) parent->transform->OnChildrenChanged();
}

// An empty path means this object, which ends the recursion for a trailing slash: "Panel/" finds
// Panel. Children with the same name are tried in order until one holds the rest of the path.
SceneObject* SceneObject::Find(std::string_view path) const {
  if (path.empty()) return const_cast<SceneObject*>(this);
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (SceneObject* child : children) {
    if (!child->IsAlive() || child->name != head) continue;
    if (slash == std::string_view::npos) return child;
    if (SceneObject* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

std::string SceneObject::Path() const {
  return parent ? parent->Path() + "/" + name : name;
}

// An object is not its own descendant, so SetParent tests for that case separately.
bool SceneObject::IsDescendantOf(const SceneObject& ancestor) const {
  for (const SceneObject* o = parent; o; o = o->parent)
    if (o == &ancestor) return true;
  return false;
}

}  // namespace engine
