/*
 * Builds a named interface object in its parent's scene, or in the active scene without one, and
 * stretches it over the parent.
 */
#include "framework/presentation/ui/rect_utils.h"

#include "engine/scene/runtime.h"

namespace ostrel {

engine::SceneObject& CreateRectObject(std::string_view name, engine::SceneObject* parent, int siblingIndex) {
  engine::Scene& scene = parent && parent->GetScene() ? *parent->GetScene() : engine::Engine().ActiveScene();
  engine::SceneObject& object = scene.CreateObject(name, &engine::TypeRegistry::Of<engine::RectTransform>());
  if (parent) object.SetParent(parent, false);
  // Set after parenting, because the index counts among the parent's children.
  object.SetSiblingIndex(siblingIndex);
  object.GetTransform().SetLocalScale(glm::vec3(1));
  StretchOverParent(object.GetTransform());
  return object;
}

}  // namespace ostrel
