#include "engine/ui/canvas_group.h"

#include "engine/content/field_codec.h"
#include "engine/scene/scene_object.h"

namespace engine {

VANTER_TYPE(engine::CanvasGroup, "Engine.CanvasGroup", engine::Component);

void CanvasGroup::Describe(Fields<CanvasGroup>& fields) {
  fields.Add("alpha", &CanvasGroup::alpha)
      .Add("interactable", &CanvasGroup::interactable)
      .Add("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Add("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

namespace {
// Visits the enabled groups from the object upwards until one ignores its parents; stops when visit returns false.
template <class Visit>
void ForGroups(const SceneObject& object, Visit visit) {
  // Read straight from the component list: every selectable asks this every frame, and a copied list would
  // allocate each time.
  for (const SceneObject* o = &object; o; o = o->Parent()) {
    for (const auto& component : o->Components()) {
      auto* group = ObjectCast<CanvasGroup>(component.get());
      if (!group || !component->IsAlive() || !group->IsEnabled()) continue;
      if (!visit(*group)) return;
      if (group->IgnoreParentGroups()) return;
    }
  }
}
}  // namespace

float CanvasGroup::AlphaAt(const SceneObject& object) {
  float alpha = 1;
  ForGroups(object, [&](const CanvasGroup& g) {
    alpha *= g.Alpha();
    return true;
  });
  return alpha;
}

float CanvasGroup::AlphaBelow(SceneObject& object, float above) {
  for (CanvasGroup* group : object.GetComponents<CanvasGroup>())
    if (group->IsEnabled()) above = group->IgnoreParentGroups() ? group->Alpha() : above * group->Alpha();
  return above;
}

bool CanvasGroup::InteractableAt(const SceneObject& object) {
  bool result = true;
  ForGroups(object, [&](const CanvasGroup& g) { return result = g.Interactable(); });
  return result;
}

bool CanvasGroup::BlocksRaycastsAt(const SceneObject& object) {
  bool result = true;
  ForGroups(object, [&](const CanvasGroup& g) { return result = g.BlocksRaycasts(); });
  return result;
}

}  // namespace engine
