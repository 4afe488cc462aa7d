// One shared queue under a mutex; workers sleep on a condition variable. Plenty for a handful of
// network requests a minute, which is all the game asks of it.
#include "engine/tasks/task_pool.h"

#include "engine/log/log.h"
#include "engine/tasks/main_thread.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <utility>

namespace engine {

TaskPool::TaskPool(unsigned workers) {
  assert(workers > 0 && "a task pool needs at least one worker");
  workers = std::max(workers, 1u);
  threads_.reserve(workers);
  for (unsigned i = 0; i < workers; ++i) threads_.emplace_back([this] { workerLoop(); });
}

TaskPool::~TaskPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& thread : threads_) thread.join();
}

void TaskPool::run(std::function<void()> task, std::string label) {
  assert(task && "TaskPool::run needs a callable task");
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(Task{std::move(task), std::move(label)});
  }
  wake_.notify_one();
}

void TaskPool::workerLoop() {
  for (;;) {
    Task task;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      // Stopping still empties the queue first: a queued request's callback is a promise to its caller.
      if (queue_.empty()) return;
      task = std::move(queue_.front());
      queue_.pop_front();
    }
    try {
      task.work();
    } catch (const std::exception& e) {
      log::error("Task '{}' threw: {}; the task is abandoned and the pool carries on", task.label, e.what());
    } catch (...) {
      log::error("Task '{}' threw a non-standard exception; the task is abandoned and the pool carries on", task.label);
    }
  }
}

TaskPool& TaskPool::shared() {
  // Statics die in reverse order of construction. Making the main-thread queue first means it
  // outlives this pool, so tasks still finishing during process exit can post safely.
  MainThread::pendingCount();
  static TaskPool pool(std::clamp(std::thread::hardware_concurrency(), 2u, 4u));
  return pool;
}

}  // namespace engine
