/*
 * Hands out the one shared registry, held as resettable state.
 */
#include "engine/render/render_registry.h"

#include "engine/core/static_state.h"

namespace engine {

RenderRegistry& RenderRegistry::Get() {
  return ResettableState<RenderRegistry>();
}

}  // namespace engine
