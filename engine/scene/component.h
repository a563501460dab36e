#pragma once
// A component lives on one scene object. The engine calls its hooks in this order:
//   OnAwake (once, when first active) -> OnEnable -> [Behaviour: OnStart once, then per-frame hooks]
//   -> OnDisable -> OnDestroy.
// OnAwake and OnEnable run inside AddComponent / Instantiate, after the authored fields are filled and the
// parent is set; an object authored inactive gets them at its first activation. Exceptions thrown by a hook are
// caught by the engine, logged, and the frame goes on.

#include <string_view>

#include "engine/object/object.h"
#include "engine/object/type_info.h"

namespace engine {

class SceneObject;
class Transform;

class Component : public Object {
 public:
  SceneObject& Owner() const { return *owner; }
  bool HasOwner() const { return owner != nullptr; }
  Transform& GetTransform() const;
  bool IsEnabled() const { return enabled; }
  /// Runs OnEnable / OnDisable at once when the object is active. Setting the same value again is a no-op.
  void SetEnabled(bool value);
  bool IsActiveAndEnabled() const;
  bool IsAwake() const { return awake; }

  const TypeInfo& Type() const override;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;

 protected:
  friend class SceneObject;
  friend class Runtime;
  virtual void OnAwake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  SceneObject* owner = nullptr;
  const TypeInfo* type = nullptr;
  bool enabled = true;
  bool awake = false;
  bool enabledCalled = false;  // OnEnable ran and OnDisable did not yet
};

}  // namespace engine
