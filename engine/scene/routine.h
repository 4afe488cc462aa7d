// Routines: C++20 coroutines owned by a component and resumed by the frame loop, for game
// logic that waits ("fill the bar, wait 0.1 s, ask for the ad"). Write one as a member function
// returning Routine and start it with Component::startRoutine; it runs at once up to its first wait.
#pragma once

#include "engine/scene/ref.h"

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Something that finishes later (a background scene load, for one).
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  virtual bool isDone() const = 0;
  virtual float progress() const = 0;
};

// Names one started routine; reads as not running once it ended or was stopped.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, Until, FixedStep, Async, OtherRoutine };

struct Wait {
  WaitKind kind = WaitKind::None;
  double until = 0;    // GameSeconds / RealSeconds: the clock value to reach
  uint64_t frame = 0;  // frame in which the wait began
  std::function<bool()> condition;
  std::shared_ptr<const AsyncOperation> operation;
  RoutineHandle other;
};

class Routine {
 public:
  struct promise_type {
    Wait wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

namespace detail {
// The clock values a wait compares against; set by the engine before it resumes routines.
struct RoutineClock {
  uint64_t frame = 0;
  double gameTime = 0;
  double realTime = 0;
};
const RoutineClock& routineClock();
bool routineRunning(RoutineHandle handle);

struct WaitAwaiter {
  Wait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) {
    wait.frame = routineClock().frame;
    handle.promise().wait = std::move(wait);
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

// co_await one of these inside a routine.
inline detail::WaitAwaiter nextFrame() { return {{.kind = WaitKind::NextFrame}}; }
// Game time: stands still while the time scale is 0. Always at least one frame.
inline detail::WaitAwaiter waitSeconds(double seconds) {
  return {{.kind = WaitKind::GameSeconds, .until = detail::routineClock().gameTime + seconds}};
}
// Real time: runs on while the game is paused.
inline detail::WaitAwaiter waitRealSeconds(double seconds) {
  return {{.kind = WaitKind::RealSeconds, .until = detail::routineClock().realTime + seconds}};
}
// Checked once a frame, from the next frame on.
inline detail::WaitAwaiter waitUntil(std::function<bool()> condition) {
  return {{.kind = WaitKind::Until, .condition = std::move(condition)}};
}
inline detail::WaitAwaiter waitFixedStep() { return {{.kind = WaitKind::FixedStep}}; }
inline detail::WaitAwaiter waitFor(std::shared_ptr<const AsyncOperation> operation) {
  return {{.kind = WaitKind::Async, .operation = std::move(operation)}};
}
inline detail::WaitAwaiter waitFor(RoutineHandle other) { return {{.kind = WaitKind::OtherRoutine, .other = other}}; }

// Owns the suspended routines of one engine. The engine resumes them in its frame order.
class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  void setClock(const detail::RoutineClock& clock);
  RoutineHandle start(Routine routine, Ref<Component> owner, SlotId ownerObject);
  void stop(RoutineHandle handle);
  void stopOwnedBy(Ref<Component> owner);
  void stopOnObject(SlotId object);
  bool running(RoutineHandle handle) const;
  // Resumes every routine whose wait is over; fixedPhase resumes only those waiting for a fixed step.
  void resume(bool fixedPhase);
  void clear();
  size_t count() const { return entries_.size(); }

 private:
  struct Entry {
    Routine::Handle handle;
    RoutineHandle id;
    Ref<Component> owner;
    SlotId object;
    bool stopped = false;
  };
  bool ready(const Entry& entry, bool fixedPhase) const;
  void step(Entry& entry);
  void sweep();

  std::vector<Entry> entries_;
  uint64_t nextId_ = 1;
  int resuming_ = 0;  // depth of resumes in progress; frames are freed only outside them
};

}  // namespace engine
