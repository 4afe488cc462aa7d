// The result of work that an outside service finishes later, possibly on another thread: it ends
// once, with a value or an error, and whoever waits on it hands over a continuation. A service that
// answers twice gets its second answer dropped here, so callers never see a result twice.
#pragma once

#include "engine/log/log.h"

#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sdk {

enum class TaskState { Running, Completed, Faulted, Canceled };

template <class T>
class Task {
 public:
  // A running task, ended by one of complete(), fail() or cancel() on this handle or a copy.
  Task() : state_(std::make_shared<Shared>()) {}

  static Task completed(T value) {
    Task task;
    task.complete(std::move(value));
    return task;
  }
  static Task failed(std::string error) {
    Task task;
    task.fail(std::move(error));
    return task;
  }

  // Any thread. The first ending wins; a later one returns false and changes nothing.
  bool complete(T value) { return finish(TaskState::Completed, std::move(value), {}); }
  bool fail(std::string error) { return finish(TaskState::Faulted, std::nullopt, std::move(error)); }
  bool cancel() { return finish(TaskState::Canceled, std::nullopt, "canceled"); }

  // Runs `continuation` once with the ended task: on the thread that ends it, or at once on this
  // thread when it has already ended. An exception from a continuation is caught and logged here,
  // so it never escapes into the (often worker) thread that ended the task.
  void then(std::function<void(const Task&)> continuation) const {
    {
      std::lock_guard lock(state_->mutex);
      if (state_->state == TaskState::Running) {
        state_->continuations.push_back(std::move(continuation));
        return;
      }
    }
    runGuarded(continuation);
  }

  TaskState state() const {
    std::lock_guard lock(state_->mutex);
    return state_->state;
  }
  bool isCompleted() const { return state() != TaskState::Running; }
  bool isFaulted() const { return state() == TaskState::Faulted; }
  bool isCanceled() const { return state() == TaskState::Canceled; }
  bool isCompletedSuccessfully() const { return state() == TaskState::Completed; }
  // The value of a task that completed successfully; nullopt otherwise.
  std::optional<T> result() const {
    std::lock_guard lock(state_->mutex);
    return state_->value;
  }
  // Why a faulted or canceled task ended; empty otherwise.
  std::string error() const {
    std::lock_guard lock(state_->mutex);
    return state_->error;
  }

 private:
  struct Shared {
    mutable std::mutex mutex;
    TaskState state = TaskState::Running;
    std::optional<T> value;
    std::string error;
    std::vector<std::function<void(const Task&)>> continuations;
  };

  explicit Task(std::shared_ptr<Shared> state) : state_(std::move(state)) {}

  bool finish(TaskState ending, std::optional<T> value, std::string error) {
    std::vector<std::function<void(const Task&)>> waiting;
    {
      std::lock_guard lock(state_->mutex);
      if (state_->state != TaskState::Running) return false;
      state_->state = ending;
      state_->value = std::move(value);
      state_->error = std::move(error);
      waiting.swap(state_->continuations);
    }
    for (auto& continuation : waiting) runGuarded(continuation);
    return true;
  }

  void runGuarded(const std::function<void(const Task&)>& continuation) const {
    try {
      continuation(*this);
    } catch (const std::exception& e) {
      engine::log::error("A continuation of a service answer threw ({}); it was stopped there", e.what());
    } catch (...) {
      engine::log::error("A continuation of a service answer threw; it was stopped there");
    }
  }

  std::shared_ptr<Shared> state_;
};

// A task that carries no value.
struct Done {};

}  // namespace sdk
