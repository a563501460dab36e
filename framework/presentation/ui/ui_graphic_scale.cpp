/*
 * Lets a press through only while the button found on the object is interactable; without a button
 * the press is refused.
 */
#include "framework/presentation/ui/ui_graphic_scale.h"

#include "engine/ui/button.h"
#include "framework/core/mono_cached.h"

namespace ostrel {

VANTER_TYPE(ostrel::UIGraphicScale, "Ostrel.UIGraphicScale", ostrel::UIGraphicPressable);

bool UIGraphicScale::CanPress() {
  engine::Button* button = CachedRef(_button, [this] { return GetComponent<engine::Button>(); });
  return button && button->IsInteractable();
}

}  // namespace ostrel
