#pragma once
// Work for later on the main thread. CoroutineGlobal is a self-creating, persistent host for routines, so they
// survive scene changes; CoroutineUtility is the static shortcut over it (run an action after a wait, start and
// stop routines); MainThreadDispatcher takes actions from any thread and runs one per frame in the callback hub's
// update. While the application quits there is no host: the shortcuts then do nothing.

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/tasks/task.h"
#include "framework/core/mono_singleton.h"

namespace ostrel {

class CoroutineGlobal : public MonoSingleton<CoroutineGlobal> {
 public:
  static void Describe(engine::Fields<CoroutineGlobal>& fields) {}

  /// Waits once for the instruction (Seconds, RealSeconds, EndOfFrame, FixedStep, NextFrame or a polled Until),
  /// then runs the action.
  template <class Instruction>
  void StartInstruction(Instruction instruction, std::function<void()> action) {
    StartRoutine(WaitThen(std::move(instruction), std::move(action)));
  }
  /// Runs `routine` as a routine of its own on the host and, once it has ended, `onComplete`. Stopping the
  /// returned handle stops only the wait: the routine runs on and `onComplete` is not called.
  engine::RoutineHandle StartCoroutineAction(engine::Task<> routine, std::function<void()> onComplete);
  void StopCoroutineAction(const engine::RoutineHandle& handle);

 private:
  template <class Instruction>
  static engine::Task<> WaitThen(Instruction instruction, std::function<void()> action) {
    co_await std::move(instruction);
    if (action) action();
  }
  static engine::Task<> WaitForRoutine(engine::RoutineHandle inner, std::function<void()> onComplete);
};

struct CoroutineUtility {
  static engine::RoutineHandle Start(engine::Task<> routine);
  static void Stop(const engine::RoutineHandle& routine);
  static void WaitForEndOfFrame(std::function<void()> action);
  static void WaitForFixedUpdate(std::function<void()> action);
  /// Game seconds (the time scale applies).
  static void WaitForSeconds(float seconds, std::function<void()> action);
  /// Real seconds.
  static void WaitForSecondsRealtime(float seconds, std::function<void()> action);
  /// A delay drawn once, uniformly in [min, max].
  static void WaitForSecondsWithRandomInterval(float min, float max, std::function<void()> action);
};

class IMainThreadDispatcher {
 public:
  virtual ~IMainThreadDispatcher() = default;
  virtual void Init() = 0;
  virtual void Enqueue(std::function<void()> action) = 0;
};

class MainThreadDispatcherBase : public IMainThreadDispatcher {
 public:
  void Enqueue(std::function<void()> action) override;
  /// Runs at most one queued action.
  virtual void Update();
  static size_t QueuedCount();

 protected:
  struct Queue {
    std::mutex mutex;
    std::deque<std::function<void()>> actions;
  };
  static Queue& s_ExecutionQueue();
};

class MainThreadDispatcherRuntime : public MainThreadDispatcherBase {
 public:
  void Init() override;
};

/// Serves only inside an editor; this build has none, so Init always fails.
class MainThreadDispatcherEditor : public MainThreadDispatcherBase {
 public:
  void Init() override;
};

struct MainThreadDispatcher {
  /// From any thread once the dispatcher exists; the first call must come from the main thread.
  static void Enqueue(std::function<void()> action);

 private:
  static void LazyInit();
};

}  // namespace ostrel
