#pragma once
// Holds suspended coroutines and resumes them at their phase of the frame. Owned by the Runtime.

#include <coroutine>
#include <memory>
#include <vector>

#include "engine/scene/time.h"
#include "engine/tasks/task.h"

namespace engine {

class TaskScheduler {
 public:
  enum class Phase { Update, FixedStep, EndOfFrame };

  ~TaskScheduler();
  void Add(std::coroutine_handle<> handle, std::shared_ptr<detail::TaskStateBase> state, detail::Wait wait,
           const Time& time);
  /// Resumes the coroutines whose wait is over. Coroutines that wait again during a tick wait for a later frame.
  void Tick(Phase phase, const Time& time);
  /// Stops a task: destroys its frame where it waits; whoever awaits it resumes next update and sees Canceled.
  void Stop(const std::shared_ptr<detail::TaskStateBase>& state);
  /// Destroys every waiting frame (engine shutdown).
  void Clear();
  size_t WaitingCount() const;

 private:
  struct Entry {
    std::coroutine_handle<> handle;
    std::shared_ptr<detail::TaskStateBase> state;  // null: a bare continuation to resume
    detail::Wait wait;
    uint64_t frame = 0;
    double wakeAt = 0;
    bool live = true;
  };
  bool Ready(Entry& e, Phase phase, const Time& time);
  std::vector<Entry> entries;
  std::vector<Entry> incoming;  // added during a tick
  bool ticking = false;
};

}  // namespace engine
