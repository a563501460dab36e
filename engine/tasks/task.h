#pragma once
// Routines and tasks are C++20 coroutines that run on the frame loop.
//
//   Task<> Blink(Ref<SceneObject> target) {        // parameters by value; never a capturing lambda
//     co_await Seconds(0.5f);                       // game time
//     target->SetActive(false);
//   }
//
// A Task is hot: calling the coroutine runs it at once to its first wait. Waits resume after the frame's
// updates, never twice in the frame that registered them; a wait of 0 resumes next frame. A task whose owner
// is gone (a routine of a destroyed or disabled behaviour, see Behaviour::StartRoutine) is dropped silently.
// A cancelled token makes the pending wait throw OperationCanceled on the next update, so the task may clean
// up. An exception that leaves a task nobody awaits is logged and the frame goes on.

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/core/block_pool.h"
#include "engine/object/object.h"

namespace engine {

enum class TaskStatus { Pending, Succeeded, Faulted, Canceled };

class OperationCanceled : public std::runtime_error {
 public:
  OperationCanceled() : std::runtime_error("operation canceled") {}
};

/// A cancellation flag shared between a source and its tokens. A token may also be tied to an object:
/// it reads as cancelled once that object is destroyed.
class CancellationToken {
 public:
  CancellationToken() = default;
  bool IsCancellationRequested() const;
  /// Throws OperationCanceled when cancelled.
  void ThrowIfCancellationRequested() const;
  bool CanBeCanceled() const { return flag || object; }
  /// A token that is cancelled when `owner` is destroyed.
  static CancellationToken ForObject(const Object& owner);
  static CancellationToken None() { return {}; }

 private:
  friend class CancellationSource;
  std::shared_ptr<bool> flag;
  std::shared_ptr<ObjectHandle> object;
  std::shared_ptr<bool> linked;  // a second flag for linked sources
};

class CancellationSource {
 public:
  CancellationSource() : flag(std::make_shared<bool>(false)) {}
  void Cancel() { *flag = true; }
  bool IsCancellationRequested() const { return *flag; }
  CancellationToken Token() const {
    CancellationToken t;
    t.flag = flag;
    return t;
  }

 private:
  std::shared_ptr<bool> flag;
};

namespace detail {

/// Logs an exception that left a task nobody awaits.
void ReportUnobserved(std::exception_ptr error);

struct TaskStateBase {
  // A failure is reported once nobody can read it any more: a caller that awaits the task and catches
  // the failure, even one that happened before the first wait, owns it.
  virtual ~TaskStateBase() {
    if (status == TaskStatus::Faulted && error && !observed) ReportUnobserved(error);
  }
  TaskStatus status = TaskStatus::Pending;
  std::exception_ptr error;
  std::coroutine_handle<> self;          // while suspended and not finished
  std::coroutine_handle<> continuation;  // the coroutine awaiting this one
  std::weak_ptr<TaskStateBase> continuationState;
  std::shared_ptr<TaskStateBase> awaiting;     // the task this one awaits
  std::shared_ptr<ObjectHandle> owner;         // routines: stops when the owner is gone
  std::shared_ptr<TaskStateBase> nextRoutine;  // routines: the owner's next one
  bool hasOwner = false;
  bool stopped = false;
  bool observed = false;          // somebody awaited or read the result
  bool waiting = false;           // suspended in the scheduler
  bool suspendedOnChild = false;  // suspended awaiting `awaiting`
  bool canceledWake = false;      // the scheduler resumed it because its token was cancelled
  bool IsDone() const { return status != TaskStatus::Pending; }
};

template <class T>
struct TaskState : TaskStateBase {
  std::optional<T> value;
};
template <>
struct TaskState<void> : TaskStateBase {};

/// What a suspended coroutine waits for.
enum class WaitKind { NextFrame, GameSeconds, RealSeconds, EndOfFrame, FixedStep, Until };

struct Wait {
  WaitKind kind = WaitKind::NextFrame;
  double seconds = 0;
  std::function<bool()> condition;
  CancellationToken token;
};

/// Registers a suspended coroutine with the scheduler of the running engine.
void Suspend(std::coroutine_handle<> handle, std::shared_ptr<TaskStateBase> state, Wait wait);
/// The state of the coroutine being resumed by the scheduler, if it was resumed with a cancellation.
bool TakeCanceled(TaskStateBase& state);

template <class T>
struct Promise;

/// Destroys a suspended frame whose task was stopped while it was running.
void DestroyStopped(std::coroutine_handle<> handle, TaskStateBase& state);

template <class Awaitable>
struct WaitAwaiter {
  Wait wait;
  std::shared_ptr<TaskStateBase> state;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) { Suspend(h, state, std::move(wait)); }
  void await_resume() const {
    if (TakeCanceled(*state)) throw OperationCanceled();
  }
};

}  // namespace detail

/// Game-time wait (stands still at time scale 0).
struct Seconds {
  explicit Seconds(double s, CancellationToken token = {}) : seconds(s), token(std::move(token)) {}
  double seconds;
  CancellationToken token;
};
/// Real-time wait (ignores the time scale and pause).
struct RealSeconds {
  explicit RealSeconds(double s, CancellationToken token = {}) : seconds(s), token(std::move(token)) {}
  double seconds;
  CancellationToken token;
};
/// Resumes after the next frame's updates.
struct NextFrame {
  CancellationToken token;
};
/// Resumes after drawing, before deferred destruction.
struct EndOfFrame {
  CancellationToken token;
};
/// Resumes after the next physics step.
struct FixedStep {
  CancellationToken token;
};
/// Polls `condition` once per frame after updates; resumes on a later frame even if it is already true.
struct Until {
  explicit Until(std::function<bool()> condition, CancellationToken token = {})
      : condition(std::move(condition)), token(std::move(token)) {}
  std::function<bool()> condition;
  CancellationToken token;
};

/// Handle to a running routine, for Behaviour::StopRoutine.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<detail::TaskStateBase> state) : state(std::move(state)) {}
  bool IsRunning() const { return state && !state->IsDone() && !state->stopped; }
  const std::shared_ptr<detail::TaskStateBase>& State() const { return state; }
  bool operator==(const RoutineHandle& o) const { return state == o.state; }

 private:
  std::shared_ptr<detail::TaskStateBase> state;
};

/// Stops a routine or task: its frame is destroyed where it waits, and whoever awaits it sees Canceled.
void StopTask(const std::shared_ptr<detail::TaskStateBase>& state);

template <class T = void>
class [[nodiscard]] Task {
 public:
  using promise_type = detail::Promise<T>;

  Task() = default;
  explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state(std::move(state)) {}

  TaskStatus Status() const { return state ? state->status : TaskStatus::Canceled; }
  bool IsCompleted() const { return state && state->IsDone(); }
  bool IsValid() const { return state != nullptr; }
  /// The value of a finished task; rethrows its failure, throws OperationCanceled when it was cancelled.
  decltype(auto) Result() const {
    Check();
    if constexpr (!std::is_void_v<T>) return *state->value;
  }
  /// Lets it run on its own; its failure, if any, is logged.
  void Forget() {
    if (state) state->observed = false;
    state.reset();
  }
  /// Stops it where it waits.
  void Stop() {
    if (state) StopTask(state);
  }
  const std::shared_ptr<detail::TaskState<T>>& State() const { return state; }

  // Awaiting a task suspends until it finishes.
  bool await_ready() const noexcept { return !state || state->IsDone(); }
  void await_suspend(std::coroutine_handle<> awaiting) {
    state->continuation = awaiting;
    state->observed = true;
  }
  decltype(auto) await_resume() const {
    Check();
    if constexpr (!std::is_void_v<T>) return std::move(*state->value);
  }

 private:
  void Check() const {
    if (!state || state->status == TaskStatus::Canceled) throw OperationCanceled();
    state->observed = true;
    if (state->status == TaskStatus::Faulted) std::rethrow_exception(state->error);
    if (state->status == TaskStatus::Pending) throw std::logic_error("task result read before it finished");
  }
  std::shared_ptr<detail::TaskState<T>> state;
};

namespace detail {

struct FinalAwaiter {
  std::shared_ptr<TaskStateBase> state;
  bool await_ready() const noexcept { return false; }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> h) noexcept {
    std::shared_ptr<TaskStateBase> keep = state;  // the frame owns `state`; keep it past destroy()
    std::coroutine_handle<> next = keep->continuation;
    keep->continuation = {};
    keep->self = {};
    if (keep->status == TaskStatus::Pending) keep->status = TaskStatus::Succeeded;
    h.destroy();
    return next ? next : std::noop_coroutine();
  }
  void await_resume() const noexcept {}
};

template <class T>
struct PromiseBase {
  // Frames and states come from the block pool: routines started every few seconds reuse the memory of
  // the ones that ended.
  static void* operator new(size_t bytes) { return BlockPool::Allocate(bytes); }
  static void operator delete(void* frame, size_t bytes) noexcept { BlockPool::Free(frame, bytes); }

  std::shared_ptr<TaskState<T>> state = std::allocate_shared<TaskState<T>>(BlockPoolAllocator<TaskState<T>>());

  std::suspend_never initial_suspend() noexcept { return {}; }
  FinalAwaiter final_suspend() noexcept { return {state}; }
  void unhandled_exception() {
    try {
      throw;
    } catch (const OperationCanceled&) {
      state->status = TaskStatus::Canceled;
    } catch (...) {
      state->status = TaskStatus::Faulted;
      state->error = std::current_exception();
    }
  }

  WaitAwaiter<Seconds> await_transform(Seconds s) {
    return {{WaitKind::GameSeconds, s.seconds, nullptr, std::move(s.token)}, state};
  }
  WaitAwaiter<RealSeconds> await_transform(RealSeconds s) {
    return {{WaitKind::RealSeconds, s.seconds, nullptr, std::move(s.token)}, state};
  }
  WaitAwaiter<NextFrame> await_transform(NextFrame s) {
    return {{WaitKind::NextFrame, 0, nullptr, std::move(s.token)}, state};
  }
  WaitAwaiter<EndOfFrame> await_transform(EndOfFrame s) {
    return {{WaitKind::EndOfFrame, 0, nullptr, std::move(s.token)}, state};
  }
  WaitAwaiter<FixedStep> await_transform(FixedStep s) {
    return {{WaitKind::FixedStep, 0, nullptr, std::move(s.token)}, state};
  }
  WaitAwaiter<Until> await_transform(Until s) {
    return {{WaitKind::Until, 0, std::move(s.condition), std::move(s.token)}, state};
  }
  /// Other awaitables (asset loads and the like) pass through unchanged.
  template <class A>
  A&& await_transform(A&& awaitable) {
    return std::forward<A>(awaitable);
  }
  template <class U>
  struct TaskAwaiter {
    std::shared_ptr<TaskStateBase> parent;
    Task<U> child;
    bool await_ready() const noexcept { return child.await_ready(); }
    void await_suspend(std::coroutine_handle<> h) {
      if (parent->stopped) {
        DestroyStopped(h, *parent);
        return;
      }
      parent->awaiting = child.State();
      parent->suspendedOnChild = true;
      child.State()->continuationState = parent;
      child.await_suspend(h);
    }
    decltype(auto) await_resume() {
      parent->suspendedOnChild = false;
      parent->awaiting.reset();
      return child.await_resume();
    }
  };
  template <class U>
  TaskAwaiter<U> await_transform(Task<U>&& task) {
    return {state, std::move(task)};
  }
  template <class U>
  TaskAwaiter<U> await_transform(Task<U>& task) {
    return {state, task};
  }
};

template <class T>
struct Promise : PromiseBase<T> {
  Task<T> get_return_object() {
    this->state->self = std::coroutine_handle<Promise>::from_promise(*this);
    return Task<T>(this->state);
  }
  template <class U>
  void return_value(U&& value) {
    this->state->value.emplace(std::forward<U>(value));
    this->state->status = TaskStatus::Succeeded;
    this->state->awaiting.reset();
  }
};

template <>
struct Promise<void> : PromiseBase<void> {
  Task<void> get_return_object() {
    state->self = std::coroutine_handle<Promise>::from_promise(*this);
    return Task<void>(state);
  }
  void return_void() {
    state->status = TaskStatus::Succeeded;
    state->awaiting.reset();
  }
};

}  // namespace detail

/// A task that is already finished with `value`.
template <class T>
Task<T> FromResult(T value) {
  co_return value;
}

}  // namespace engine
