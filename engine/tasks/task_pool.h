// A few worker threads for slow blocking work (network, file reads) that must not stall the frame.
// Tasks never touch game state; they hand results back through MainThread::post.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class TaskPool {
 public:
  // Starts `workers` threads at once (at least one).
  explicit TaskPool(unsigned workers);
  // Runs every task still queued, then joins the workers.
  ~TaskPool();
  TaskPool(const TaskPool&) = delete;
  TaskPool& operator=(const TaskPool&) = delete;

  // Any thread. The task runs on some worker, in no promised order relative to other tasks.
  // An exception from it is caught and logged as an error naming `label`; the worker carries on.
  void run(std::function<void()> task, std::string label = "unnamed task");

  unsigned workerCount() const { return static_cast<unsigned>(threads_.size()); }

  // The process-wide pool (2 to 4 workers), made on first use and joined at process exit.
  static TaskPool& shared();

 private:
  struct Task {
    std::function<void()> work;
    std::string label;
  };

  void workerLoop();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Task> queue_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace engine
