#pragma once
// Walks over transform trees.

#include <functional>

#include "engine/scene/scene_object.h"

namespace ostrel::ExtensionsTransform {

/// Calls `action` with the transform's component of type T (nullptr when it has none), then does the same for
/// each child in index order: depth first, parent before children, inactive objects included.
template <class T>
void RecursiveAction(const engine::Transform& transform, const std::function<void(T*)>& action) {
  const engine::SceneObject& object = transform.Owner();
  action(object.GetComponent<T>());
  for (engine::SceneObject* child : object.Children()) RecursiveAction<T>(child->GetTransform(), action);
}

}  // namespace ostrel::ExtensionsTransform
