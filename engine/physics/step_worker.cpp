/*
 * Runs one job at a time on a long-lived thread. The flag busy_, guarded by mutex_, carries the
 * handshake: start sets it and signals wake_, and loop clears it after the job and signals done_.
 */
#include "engine/physics/internal/step_worker.h"

namespace engine::detail {

StepWorker::StepWorker() : thread_([this] { loop(); }) {}

StepWorker::~StepWorker() {
  {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return !busy_; });
    // Set only when idle, because loop checks stopping_ first and would drop a queued job.
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void StepWorker::start(std::function<void()> step) {
  {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return !busy_; });
    step_ = std::move(step);
    busy_ = true;
  }
  wake_.notify_one();
}

void StepWorker::wait() {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return !busy_; });
}

void StepWorker::loop() {
  for (;;) {
    std::function<void()> step;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || busy_; });
      if (stopping_) return;
      step = std::move(step_);
    }
    step();
    {
      std::lock_guard lock(mutex_);
      busy_ = false;
    }
    done_.notify_all();
  }
}

}  // namespace engine::detail
