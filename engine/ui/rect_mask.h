#pragma once
// Clips the drawing of its object and everything below it to its rectangle (a scroll view's viewport), and lets
// rays hit the subtree only inside it. Screen-space canvases only; drawn with the scissor test.

#include "engine/scene/component.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class SceneObject;

class RectMask : public Component {
 public:
  static void Describe(Fields<RectMask>& fields) {}
};

/// For walks down a screen canvas: narrows `clip` (screen pixels, meant only while `clipped`) by the enabled masks
/// on `object`, and returns whether the object's subtree is clipped.
bool ClipByMasks(SceneObject& object, bool clipped, UiRect& clip);

}  // namespace engine
