/*
 * Deferred work reaches the main thread along two paths. Waits become tasks on the CoroutineGlobal
 * host, which CoroutineUtility looks up on each call. Actions for the dispatcher pass through one
 * mutex-guarded static queue, filled by Enqueue and drained by Update from the callback hub's
 * update event. That queue stands apart from the dispatcher object, and an engine reset clears
 * both.
 */
#include "framework/core/coroutine_global.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/static_state.h"
#include "engine/math/random.h"
#include "framework/core/mono_callback.h"

namespace ostrel {

VANTER_TYPE(ostrel::CoroutineGlobal, "Ostrel.CoroutineGlobal", engine::Behaviour);

namespace {
constexpr const char* kPlatformName = "Linux";

// The initialiser of `registered` runs once per process, so repeated calls add just one reset
// handler.
std::unique_ptr<MainThreadDispatcherBase>& Dispatcher() {
  static std::unique_ptr<MainThreadDispatcherBase> s_MainThreadDispatcher;
  static bool registered = [] {
    engine::StaticState::OnReset([] { s_MainThreadDispatcher.reset(); });
    return true;
  }();
  (void)registered;
  return s_MainThreadDispatcher;
}
}  // namespace

engine::Task<> CoroutineGlobal::WaitForRoutine(engine::RoutineHandle inner, std::function<void()> onComplete) {
  // The condition asks only whether the routine still runs, so onComplete follows a stopped
  // routine just as it follows a finished one.
  co_await engine::Until([inner] { return !inner.IsRunning(); });
  if (onComplete) onComplete();
}

engine::RoutineHandle CoroutineGlobal::StartCoroutineAction(engine::Task<> routine, std::function<void()> onComplete) {
  engine::RoutineHandle inner = StartRoutine(std::move(routine));
  return StartRoutine(WaitForRoutine(inner, std::move(onComplete)));
}

void CoroutineGlobal::StopCoroutineAction(const engine::RoutineHandle& handle) {
  if (handle.State()) StopRoutine(handle);
}

engine::RoutineHandle CoroutineUtility::Start(engine::Task<> routine) {
  CoroutineGlobal* host = CoroutineGlobal::Instance();
  if (!host) {
    // With no host to run it the task is stopped here, and callers must accept an empty handle.
    routine.Stop();
    return {};
  }
  return host->StartRoutine(std::move(routine));
}

void CoroutineUtility::Stop(const engine::RoutineHandle& routine) {
  // Checked before Instance(), which creates a host on demand: a stop that comes after the host is
  // gone must not make a new one.
  if (CoroutineGlobal::IsDestroyed()) return;
  if (CoroutineGlobal* host = CoroutineGlobal::Instance()) host->StopRoutine(routine);
}

void CoroutineUtility::WaitForEndOfFrame(std::function<void()> action) {
  if (auto* host = CoroutineGlobal::Instance()) host->StartInstruction(engine::EndOfFrame{}, std::move(action));
}
void CoroutineUtility::WaitForFixedUpdate(std::function<void()> action) {
  if (auto* host = CoroutineGlobal::Instance()) host->StartInstruction(engine::FixedStep{}, std::move(action));
}
void CoroutineUtility::WaitForSeconds(float seconds, std::function<void()> action) {
  if (auto* host = CoroutineGlobal::Instance()) host->StartInstruction(engine::Seconds(seconds), std::move(action));
}
void CoroutineUtility::WaitForSecondsRealtime(float seconds, std::function<void()> action) {
  if (auto* host = CoroutineGlobal::Instance()) host->StartInstruction(engine::RealSeconds(seconds), std::move(action));
}
void CoroutineUtility::WaitForSecondsWithRandomInterval(float min, float max, std::function<void()> action) {
  WaitForSeconds(engine::Random::Shared().Range(min, max), std::move(action));
}

MainThreadDispatcherBase::Queue& MainThreadDispatcherBase::s_ExecutionQueue() {
  static Queue queue;  // one for the whole program, shared by every dispatcher
  static bool registered = [] {
    // Actions still queued when the engine goes belong to that run: a later run must not call them.
    engine::StaticState::OnReset([] {
      std::lock_guard lock(queue.mutex);
      queue.actions.clear();
    });
    return true;
  }();
  (void)registered;
  return queue;
}

size_t MainThreadDispatcherBase::QueuedCount() {
  Queue& q = s_ExecutionQueue();
  std::lock_guard lock(q.mutex);
  return q.actions.size();
}

void MainThreadDispatcherBase::Enqueue(std::function<void()> action) {
  Queue& q = s_ExecutionQueue();
  std::lock_guard lock(q.mutex);
  q.actions.push_back(std::move(action));
}

// Takes the front action out under the lock and runs it after release. With A and B queued and A
// queuing C, three updates run A, B, C. An action leaves the queue before it runs, so one that
// throws is not retried, and an empty one uses up its turn.
void MainThreadDispatcherBase::Update() {
  std::function<void()> action;
  {
    Queue& q = s_ExecutionQueue();
    std::lock_guard lock(q.mutex);
    if (q.actions.empty()) return;
    action = std::move(q.actions.front());
    q.actions.pop_front();
  }
  if (action) action();  // outside the lock: the action may queue more
}

void MainThreadDispatcherRuntime::Init() {
  // The handler holds a bare `this`, so the dispatcher must outlive its subscription.
  if (MonoCallback* hub = MonoCallback::Instance()) hub->EventUpdate.Add(*hub, [this] { Update(); });
}

void MainThreadDispatcherEditor::Init() {
  throw std::logic_error(fmt::format("Attempted to run on  {0}. Only editor platform is supported", kPlatformName));
}

// The slot itself has no lock, only the queue has, which is why the first call belongs to the main
// thread. A reset empties the slot and makes the next call a first one again.
void MainThreadDispatcher::LazyInit() {
  auto& dispatcher = Dispatcher();
  if (dispatcher) return;
  dispatcher = std::make_unique<MainThreadDispatcherRuntime>();  // never inside an editor here
  dispatcher->Init();
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
  LazyInit();
  Dispatcher()->Enqueue(std::move(action));
}

}  // namespace ostrel
