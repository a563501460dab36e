/*
 * Keeps suspended coroutines in a list and, on each tick, resumes those whose wait is over.
 * Suspend hands a frame to Add, Tick asks Ready about the live entries, and Stop or Clear destroy
 * frames instead of resuming them. Frames added during a tick collect in a second list until the
 * loop ends. Flags on the shared task state tell Stop where a task is: queued, held by a child
 * task, or running.
 */
#include "engine/tasks/scheduler.h"

#include "engine/core/log.h"
#include "engine/scene/runtime.h"

namespace engine {

namespace detail {

void Suspend(std::coroutine_handle<> handle, std::shared_ptr<TaskStateBase> state, Wait wait) {
  // A task stopped while it was running gets here at its next wait; it is destroyed instead of
  // queued.
  if (state->stopped) {
    DestroyStopped(handle, *state);
    return;
  }
  Runtime& runtime = Runtime::Current();
  runtime.Tasks().Add(handle, std::move(state), std::move(wait), runtime.GetTime());
}

void DestroyStopped(std::coroutine_handle<> handle, TaskStateBase& state) {
  state.self = {};
  state.status = TaskStatus::Canceled;
  std::coroutine_handle<> next = state.continuation;
  state.continuation = {};
  if (next && Runtime::Exists()) {
    // The waiter is queued with its own state, so stopping it before it resumes destroys it there.
    std::shared_ptr<TaskStateBase> waiter = state.continuationState.lock();
    if (waiter) waiter->suspendedOnChild = false;
    Runtime& runtime = Runtime::Current();
    // A default Wait is NextFrame, so the waiter resumes in a later frame's Update, where its
    // await_resume sees Canceled and throws.
    runtime.Tasks().Add(next, std::move(waiter), Wait{}, runtime.GetTime());
  }
  // Must come last: the frame may hold the final reference to `state`.
  handle.destroy();
}

void ReportUnobserved(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    Log::Error("task failed: {}", e.what());
  } catch (...) {
    Log::Error("task failed with an unknown error");
  }
}

bool TakeCanceled(TaskStateBase& state) {
  bool canceled = state.canceledWake;
  // Cleared on reading, so one cancelled wake throws once and does not carry over into the task's
  // next wait.
  state.canceledWake = false;
  return canceled;
}

}  // namespace detail

void StopTask(const std::shared_ptr<detail::TaskStateBase>& state) {
  if (!state || state->IsDone() || state->stopped) return;
  if (Runtime::Exists()) {
    Runtime::Current().Tasks().Stop(state);
  } else {
    state->stopped = true;
  }
}

TaskScheduler::~TaskScheduler() {
  Clear();
}

void TaskScheduler::Add(std::coroutine_handle<> handle, std::shared_ptr<detail::TaskStateBase> state, detail::Wait wait,
                        const Time& time) {
  Entry e;
  e.handle = handle;
  e.frame = time.frameCount;
  if (wait.kind == detail::WaitKind::GameSeconds) e.wakeAt = time.time + wait.seconds;
  if (wait.kind == detail::WaitKind::RealSeconds) e.wakeAt = time.unscaledTime + wait.seconds;
  e.wait = std::move(wait);
  if (state) state->waiting = true;
  e.state = std::move(state);
  (ticking ? incoming : entries).push_back(std::move(e));
}

bool TaskScheduler::Ready(Entry& e, Phase phase, const Time& time) {
  using detail::WaitKind;
  // Cancellation overrides the wait kind but is delivered only in Update: a cancelled FixedStep
  // wait stays put until then.
  if (e.state && e.wait.token.IsCancellationRequested()) {
    if (phase != Phase::Update) return false;
    e.state->canceledWake = true;
    return true;
  }
  switch (e.wait.kind) {
    case WaitKind::FixedStep:
      return phase == Phase::FixedStep;
    case WaitKind::EndOfFrame:
      return phase == Phase::EndOfFrame;
    default:
      break;
  }
  // An entry added in frame 7 is ready in frame 8 at the earliest, even with a wait of 0 seconds.
  if (phase != Phase::Update || time.frameCount <= e.frame) return false;
  switch (e.wait.kind) {
    case WaitKind::NextFrame:
      return true;
    case WaitKind::GameSeconds:
      return time.time >= e.wakeAt;
    case WaitKind::RealSeconds:
      return time.unscaledTime >= e.wakeAt;
    case WaitKind::Until: {
      bool done = false;
      Runtime::Guard("wait condition", [&] { done = e.wait.condition(); });
      return done;
    }
    default:
      return false;
  }
}

void TaskScheduler::Tick(Phase phase, const Time& time) {
  // Sends Add to `incoming`, so `entries` cannot reallocate under the reference `e` used below.
  ticking = true;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!entries[i].live) continue;
    Entry& e = entries[i];
    if (e.state && e.state->hasOwner && (!e.state->owner->object || !e.state->owner->object->IsAlive())) {
      // The routine's owner is gone: drop it silently.
      e.live = false;
      auto handle = e.handle;
      auto state = e.state;
      state->waiting = false;
      state->stopped = true;
      detail::DestroyStopped(handle, *state);
      continue;
    }
    if (!Ready(e, phase, time)) continue;
    // Cleared, like `waiting` below, before resuming: a Stop from inside the coroutine then only
    // sets `stopped` and leaves the running frame alone.
    e.live = false;
    auto handle = e.handle;
    if (e.state) e.state->waiting = false;
    handle.resume();  // may add entries (to `incoming`) or stop others (marks them not live)
  }
  ticking = false;
  std::erase_if(entries, [](const Entry& e) { return !e.live; });
  // An entry stopped while in `incoming` moves over too; the next Tick skips and erases it.
  for (auto& e : incoming) entries.push_back(std::move(e));
  incoming.clear();
}

void TaskScheduler::Stop(const std::shared_ptr<detail::TaskStateBase>& state) {
  state->stopped = true;
  if (state->awaiting) {
    state->awaiting->continuation = {};  // the awaited task outlives its stopped waiter
    state->awaiting.reset();
  }
  auto destroyIn = [&](std::vector<Entry>& list) {
    for (Entry& e : list)
      if (e.live && e.state == state) {
        e.live = false;
        state->waiting = false;
        detail::DestroyStopped(e.handle, *state);
        // Return at once: DestroyStopped may have appended the waiter to this very list, which can
        // invalidate the loop's iterators.
        return true;
      }
    return false;
  };
  if (state->waiting) {
    if (!destroyIn(entries)) destroyIn(incoming);
    return;
  }
  // A task awaiting a child is in neither list, so its frame is reached through `self`.
  if (state->suspendedOnChild && state->self) {
    state->suspendedOnChild = false;
    detail::DestroyStopped(state->self, *state);
  }
  // Otherwise it is running now: it is destroyed at its next wait.
}

void TaskScheduler::Clear() {
  auto all = std::move(entries);
  for (auto& e : incoming) all.push_back(std::move(e));
  incoming.clear();
  entries.clear();
  for (Entry& e : all) {
    if (!e.live || !e.state) continue;
    // Destroy the frame and every frame suspended awaiting it, innermost first.
    std::shared_ptr<detail::TaskStateBase> state = e.state;
    std::coroutine_handle<> handle = e.handle;
    // If A awaits B and B is queued here, B's frame goes first, then A's. The link to A is read
    // before B's state is cleared.
    while (state) {
      state->waiting = false;
      state->stopped = true;
      state->status = TaskStatus::Canceled;
      std::coroutine_handle<> next = state->continuation;
      std::shared_ptr<detail::TaskStateBase> nextState = state->continuationState.lock();
      state->continuation = {};
      state->self = {};
      handle.destroy();
      if (!next || !nextState) break;
      handle = next;
      state = nextState;
    }
  }
}

size_t TaskScheduler::WaitingCount() const {
  size_t n = 0;
  // Resumed or stopped entries stay in the list until a Tick erases them, so only live ones add to
  // the count.
  for (const Entry& e : entries) n += e.live;
  return n + incoming.size();
}

}  // namespace engine
