#include "engine/render/render_registry.h"

#include "engine/core/static_state.h"

namespace engine {

RenderRegistry& RenderRegistry::Get() {
  static RenderRegistry registry;
  static bool registered = [] {
    StaticState::OnReset([] { registry = RenderRegistry(); });
    return true;
  }();
  (void)registered;
  return registry;
}

}  // namespace engine
