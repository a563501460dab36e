#pragma once
// A thread of its own for one task at a time: the owner starts a task, goes on with its own work, and waits for
// the task before it uses what the task made. The thread is kept between tasks, so starting one costs a wake-up
// rather than a new thread.

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace engine {

class WorkerThread {
 public:
  WorkerThread();
  /// Waits for a running task, then ends the thread.
  ~WorkerThread();
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

  /// A started task, waited for when it goes unless it was waited for already: a task that reads its starter's
  /// locals is done before they go, however the starter's scope is left.
  class [[nodiscard]] Pending {
   public:
    Pending(Pending&& other) noexcept : worker(std::exchange(other.worker, nullptr)) {}
    Pending& operator=(Pending&&) = delete;
    ~Pending();
    /// Returns once the task is done, and throws what it threw.
    void Wait();

   private:
    friend class WorkerThread;
    explicit Pending(WorkerThread* worker) : worker(worker) {}
    WorkerThread* worker;
  };

  /// Runs `task` on the thread; the task started before must have been waited for.
  Pending Start(std::function<void()> task);

 private:
  void Loop();
  void Wait();

  std::mutex mutex;
  std::condition_variable wake;
  std::function<void()> task;
  bool running = false;  ///< A task was started and is not done.
  bool quit = false;
  std::exception_ptr failure;
  std::thread thread;  // last: started once the rest is set up
};

}  // namespace engine
