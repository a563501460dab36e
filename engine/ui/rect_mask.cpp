#include "engine/ui/rect_mask.h"

namespace engine {

VANTER_TYPE(engine::RectMask, "Engine.RectMask", engine::Component);

}  // namespace engine
