/*
 * Registers the abstract bar type and implements Hide, which leaves health and tweens untouched.
 */
#include "framework/presentation/ui/health_bar_base.h"

#include "engine/scene/scene_object.h"

namespace ostrel {

VANTER_TYPE(ostrel::HealthBarBase, "Ostrel.Module.HealthBarBase", engine::Behaviour);

void HealthBarBase::Hide() {
  Owner().SetActive(false);
}

}  // namespace ostrel
