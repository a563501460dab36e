#pragma once
// Small rectangle helpers shared by popups, views and the toast.

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace ostrel {

/// Stretches a rectangle over its parent: anchors at the corners, zero offsets. Plain transforms are left alone.
inline void StretchOverParent(engine::Transform& transform) {
  engine::RectTransform* rect = transform.AsRect();
  if (!rect) return;
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetOffsetMin({0, 0});
  rect->SetOffsetMax({0, 0});
}

/// A new interface object under `parent`, placed at `siblingIndex` (drawn just behind what sat there).
engine::SceneObject& CreateRectObject(std::string_view name, engine::SceneObject* parent, int siblingIndex);

}  // namespace ostrel
