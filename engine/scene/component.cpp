/*
 * Answers where a component lives and whether it is in effect, and turns changes of the enabled
 * flag into hooks through the runtime.
 */
#include "engine/scene/component.h"

#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"

namespace engine {

Transform& Component::GetTransform() const {
  return owner->GetTransform();
}

const TypeInfo& Component::Type() const {
  return type ? *type : TypeRegistry::Of(*this);
}

bool Component::IsActiveAndEnabled() const {
  return enabled && owner && owner->ActiveInHierarchy() && IsAlive();
}

void Component::SetEnabled(bool value) {
  if (enabled == value) return;
  enabled = value;
  // On an inactive object just the flag changes; no hook runs here.
  if (!owner || !owner->ActiveInHierarchy() || !IsAlive()) return;
  Runtime& runtime = Runtime::Current();
  if (value) {
    if (!awake) {
      awake = true;
      Runtime::Guard("OnAwake", [this] { OnAwake(); });
    }
    // OnAwake may have disabled or destroyed the component, so the conditions are tested again.
    if (enabled && !enabledCalled && owner->ActiveInHierarchy() && IsAlive()) runtime.ComponentEnabled(*this);
  } else if (enabledCalled) {
    runtime.ComponentDisabled(*this);
  }
}

}  // namespace engine
