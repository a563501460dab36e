#include "engine/scene/behaviour.h"

#include "engine/scene/runtime.h"
#include "engine/tasks/scheduler.h"

namespace engine {

VANTER_TYPE(engine::Component, "Engine.Component", engine::Component);
VANTER_TYPE(engine::Behaviour, "Engine.Behaviour", engine::Component);

RoutineHandle Behaviour::StartRoutine(Task<> routine) {
  auto state = routine.State();
  if (!state) return {};
  if (!IsActiveAndEnabled()) {
    // A routine cannot run on an inactive or disabled behaviour.
    routine.Stop();
    return {};
  }
  state->owner = Handle();
  state->hasOwner = true;
  std::erase_if(routines, [](const RoutineHandle& h) { return !h.IsRunning(); });
  RoutineHandle handle(state);
  if (handle.IsRunning()) routines.push_back(handle);
  return handle;
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
  if (handle.State()) StopTask(handle.State());
}

void Behaviour::StopAllRoutines() {
  auto list = std::move(routines);
  routines.clear();
  for (auto& h : list) StopTask(h.State());
}

}  // namespace engine
