#pragma once
// Runs one cancellable task at a time and keeps a least spacing, in game time, between the starts of two runs.
// A run's failures never reach the caller: a cancellation ends it quietly, anything else is logged as a warning.
// Starting a run while one is pending cancels the earlier one; its late end leaves the newer run's source alone.
// Main thread only; the scope must outlive its runs (owners keep it for the life of the process).

#include <functional>
#include <memory>

#include "engine/tasks/task.h"

namespace ostrel {

class SafeCancellationScope {
 public:
  using TaskFunc = std::function<engine::Task<>(engine::CancellationToken)>;

  /// False while a run is pending; otherwise whether `minInterval` seconds of game time have passed since the
  /// latest run started (counting from 0 before the first one).
  bool ShouldRun(float minInterval) const;
  /// Cancels the current run, if any, and starts `taskFunc` with a fresh token. Does not ask ShouldRun.
  void Run(TaskFunc taskFunc);
  /// The current run's token; a token that is never cancelled when no run holds a source.
  engine::CancellationToken Token() const;
  /// True while the latest run's task is pending.
  bool IsRunning() const;
  /// Asks the current run to stop; its source is released when the run ends.
  void CancelAndDispose();
  /// Releases the current source, if any, without cancelling it.
  void Dispose();

 private:
  engine::Task<> ExecuteSafe(TaskFunc taskFunc, std::shared_ptr<engine::CancellationSource> source);

  std::shared_ptr<engine::CancellationSource> _cts;  // none between runs
  engine::Task<> _runningTask;
  float _lastRunTime = 0;  // game seconds
};

}  // namespace ostrel
