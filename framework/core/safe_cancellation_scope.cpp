/*
 * Starts a task through a coroutine wrapper that swallows its exceptions, and shares one
 * cancellation source between the scope and the run. Run replaces that source, and the wrapper
 * clears it at the end only if it is still the scope's own.
 */
#include "framework/core/safe_cancellation_scope.h"

#include "engine/core/log.h"
#include "engine/scene/runtime.h"

namespace ostrel {

bool SafeCancellationScope::ShouldRun(float minInterval) const {
  if (IsRunning()) return false;
  // With an interval of 5 and a last start at 12 s, this is false at 16 s and true at 17 s.
  return static_cast<float>(engine::GameTime().time) - _lastRunTime >= minInterval;
}

void SafeCancellationScope::Run(TaskFunc taskFunc) {
  // The old run holds its own share of the source, so dropping ours without Cancel would leave it
  // running.
  if (_cts) {
    _cts->Cancel();
    _cts.reset();
  }
  _cts = std::make_shared<engine::CancellationSource>();
  _lastRunTime = static_cast<float>(engine::GameTime().time);
  _runningTask = ExecuteSafe(std::move(taskFunc), _cts);
}

engine::Task<> SafeCancellationScope::ExecuteSafe(TaskFunc taskFunc,
                                                  std::shared_ptr<engine::CancellationSource> source) {
  try {
    // taskFunc is a by-value parameter, so the coroutine frame keeps its captures alive across the
    // await.
    co_await taskFunc(source->Token());
  } catch (const engine::OperationCanceled&) {
    // asked for; not worth a word
  } catch (const std::exception& e) {
    engine::Log::Warning("[SafeCancellationScope] Exception: {}", e.what());
  }
  if (_cts == source) _cts.reset();
}

engine::CancellationToken SafeCancellationScope::Token() const {
  return _cts ? _cts->Token() : engine::CancellationToken::None();
}

bool SafeCancellationScope::IsRunning() const {
  return _runningTask.IsValid() && !_runningTask.IsCompleted();
}

void SafeCancellationScope::CancelAndDispose() {
  if (_cts) _cts->Cancel();
}

void SafeCancellationScope::Dispose() {
  _cts.reset();
}

}  // namespace ostrel
