/*
 * Copies both fields into the engine's time settings at start; a later change to either field
 * takes effect only when UpdateSettings runs again.
 */
#include "framework/core/fps_unlock.h"

#include "engine/scene/runtime.h"

namespace ostrel {

VANTER_TYPE(ostrel::FpsUnlock, "Ostrel.FpsUnlock", engine::Behaviour);

void FpsUnlock::Describe(engine::Fields<FpsUnlock>& fields) {
  fields.Add("TargetFPS", &FpsUnlock::TargetFPS);
  fields.Add("VSyncCount", &FpsUnlock::VSyncCount);
}

void FpsUnlock::OnStart() {
  UpdateSettings();
}

void FpsUnlock::UpdateSettings() {
  engine::Time& time = engine::Engine().GetTime();
  time.vSyncCount = VSyncCount;
  time.targetFrameRate = TargetFPS;
}

}  // namespace ostrel
