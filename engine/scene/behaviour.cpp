/*
 * Keeps a behaviour's routines in a list chained through their task states, and ends them singly
 * or all together. Starting a routine also unlinks those that finished earlier, so the chain is
 * tidied without a per-frame pass. Disabling a behaviour goes through StopAllRoutines.
 */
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
  // Unlink the finished ones; the new one goes last.
  std::shared_ptr<detail::TaskStateBase>* link = &routines;
  while (*link) {
    // Starting the same routine twice returns a handle to it and leaves the chain as it is.
    if (*link == state) return RoutineHandle(state);  // already listed
    if (RoutineHandle(*link).IsRunning()) {
      link = &(*link)->nextRoutine;
    } else {
      // The tail is taken out before the finished state is let go, because that state owns it.
      std::shared_ptr<detail::TaskStateBase> next = std::move((*link)->nextRoutine);
      *link = std::move(next);
    }
  }
  RoutineHandle handle(state);
  if (handle.IsRunning()) *link = state;
  return handle;
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
  if (handle.State()) StopTask(handle.State());
}

void Behaviour::StopAllRoutines() {
  // The chain is detached first, so stopping a task cannot change the list being walked.
  std::shared_ptr<detail::TaskStateBase> chain = std::move(routines);
  routines.reset();
  while (chain) {
    std::shared_ptr<detail::TaskStateBase> next = std::move(chain->nextRoutine);
    StopTask(chain);
    chain = std::move(next);
  }
}

}  // namespace engine
