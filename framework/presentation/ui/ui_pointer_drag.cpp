/*
 * Registers the drag relay, whose listeners receive the pointer data by reference.
 */
#include "framework/presentation/ui/ui_pointer_drag.h"

namespace ostrel {

VANTER_TYPE(ostrel::UIPointerDrag, "Ostrel.UIPointerDrag", engine::Behaviour);

}  // namespace ostrel
