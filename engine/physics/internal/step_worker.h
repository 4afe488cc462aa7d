// Inside engine_physics only: the thread a world's step can run on while its caller does other
// work (the frame is drawn meanwhile). One step at a time.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace engine::detail {

class StepWorker {
 public:
  StepWorker();
  ~StepWorker();  // waits for the step in flight
  StepWorker(const StepWorker&) = delete;
  StepWorker& operator=(const StepWorker&) = delete;

  // Waits for the previous step, then hands this one to the thread.
  void start(std::function<void()> step);
  // Returns once no step is in flight; at once when none is.
  void wait();

 private:
  void loop();

  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::function<void()> step_;
  bool busy_ = false, stopping_ = false;
  std::thread thread_;
};

}  // namespace engine::detail
