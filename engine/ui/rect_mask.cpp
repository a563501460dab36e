/*
 * Folds one object's enabled masks into the clip rectangle carried down a canvas walk.
 */
#include "engine/ui/rect_mask.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

VANTER_TYPE(engine::RectMask, "Engine.RectMask", engine::Component);

bool ClipByMasks(SceneObject& object, bool clipped, UiRect& clip) {
  auto* rect = object.GetTransform().AsRect();
  if (!rect) return clipped;
  for (RectMask* mask : object.GetComponents<RectMask>()) {
    if (!mask->IsEnabled()) continue;
    UiRect screen = rect->ScreenRect();
    // The first mask replaces clip, whose contents mean nothing yet; later ones can only shrink
    // it.
    clip = clipped ? clip.Intersect(screen) : screen;
    clipped = true;
  }
  return clipped;
}

}  // namespace engine
