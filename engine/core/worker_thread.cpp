#include "engine/core/worker_thread.h"

#include <cassert>
#include <utility>

namespace engine {

WorkerThread::WorkerThread() : thread([this] { Loop(); }) {}

WorkerThread::~WorkerThread() {
  {
    std::unique_lock lock(mutex);
    wake.wait(lock, [this] { return !running; });
    quit = true;
  }
  wake.notify_all();
  thread.join();
}

WorkerThread::Pending WorkerThread::Start(std::function<void()> next) {
  {
    std::lock_guard lock(mutex);
    assert(!running && "the task started before was not waited for");
    task = std::move(next);
    running = true;
  }
  wake.notify_all();
  return Pending(this);
}

void WorkerThread::Wait() {
  std::unique_lock lock(mutex);
  wake.wait(lock, [this] { return !running; });
  if (failure) std::rethrow_exception(std::exchange(failure, nullptr));
}

WorkerThread::Pending::~Pending() {
  if (!worker) return;
  try {
    worker->Wait();
  } catch (...) {  // the scope is being left already; what the task threw goes with it
  }
}

void WorkerThread::Pending::Wait() {
  if (WorkerThread* w = std::exchange(worker, nullptr)) w->Wait();
}

void WorkerThread::Loop() {
  std::unique_lock lock(mutex);
  for (;;) {
    wake.wait(lock, [this] { return running || quit; });
    if (!running) return;  // quit, with nothing left to run
    std::function<void()> current = std::move(task);
    lock.unlock();
    std::exception_ptr thrown;
    try {
      current();
    } catch (...) {
      thrown = std::current_exception();
    }
    current = nullptr;  // what the task holds goes before its owner is told it is done
    lock.lock();
    failure = thrown;
    running = false;
    wake.notify_all();
  }
}

}  // namespace engine
