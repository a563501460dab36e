/*
 * Registers the press relay; its event forwarding is inline in the class.
 */
#include "framework/presentation/ui/ui_pointer_click.h"

namespace ostrel {

VANTER_TYPE(ostrel::UIPointerClick, "Ostrel.UIPointerClick", engine::Behaviour);

}  // namespace ostrel
