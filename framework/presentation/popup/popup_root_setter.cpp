/*
 * Both components point PopupManager's root at their own transform and answer its call for a root
 * from creation to destruction, even while disabled. They differ in the rest: one reclaims the
 * root in its late update, the other remembers the root found at its creation and puts that one
 * back when disabled.
 */
#include "framework/presentation/popup/popup_root_setter.h"

#include "framework/presentation/popup/popup_manager.h"

namespace ostrel {

VANTER_TYPE(ostrel::PopupRootSetter, "Ostrel.PopupRootSetter", engine::Behaviour);
VANTER_TYPE(ostrel::PopupRootSetterTemporary, "Ostrel.PopupRootSetterTemporary", engine::Behaviour);

namespace {
constexpr int kTemporaryOrder = 1000;  // after ordinary components
}

void PopupRootSetter::Describe(engine::Fields<PopupRootSetter>& fields) {
  fields.Add("_setupOnEnable", &PopupRootSetter::_setupOnEnable);
}

void PopupRootSetter::OnAwake() {
  PopupManager::SetRoot(&GetTransform());
  PopupManager::eventRootUndefine().Add(this, &PopupRootSetter::OnRootUndefine);
}

void PopupRootSetter::OnEnable() {
  if (_setupOnEnable) PopupManager::SetRoot(&GetTransform());
}

void PopupRootSetter::OnLateUpdate() {
  try {
    if (PopupManager::root() != &GetTransform()) PopupManager::SetRoot(&GetTransform());
  } catch (...) {
    // The reclaim is a convenience; a failed lookup must not cost the frame anything.
  }
}

void PopupRootSetter::OnRootUndefine() {
  PopupManager::SetRoot(&GetTransform());
}

void PopupRootSetter::OnDestroy() {
  // The event outlasts the scene, so a listener left on it would call a destroyed component.
  PopupManager::eventRootUndefine().Remove(this, &PopupRootSetter::OnRootUndefine);
}

void PopupRootSetterTemporary::Describe(engine::Fields<PopupRootSetterTemporary>& fields) {
  // Waking late lets ordinary root setters claim first, so OnAwake caches their root.
  fields.ExecutionOrder(kTemporaryOrder);
}

void PopupRootSetterTemporary::OnAwake() {
  _cachedRoot = engine::Ref<engine::Transform>(PopupManager::root());
  PopupManager::eventRootUndefine().Add(this, &PopupRootSetterTemporary::OnRootUndefine);
}

void PopupRootSetterTemporary::OnEnable() {
  PopupManager::SetRoot(&GetTransform());
}

void PopupRootSetterTemporary::OnDisable() {
  // A cached root destroyed meanwhile reads as none, which makes PopupManager look one up again.
  PopupManager::SetRoot(_cachedRoot.Get());
}

void PopupRootSetterTemporary::OnRootUndefine() {
  PopupManager::SetRoot(&GetTransform());
}

void PopupRootSetterTemporary::OnDestroy() {
  PopupManager::eventRootUndefine().Remove(this, &PopupRootSetterTemporary::OnRootUndefine);
}

}  // namespace ostrel
