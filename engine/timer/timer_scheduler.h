// Delayed and repeating calls for gameplay and UI code, on game time or real time. One scheduler per
// engine; the frame loop ticks it once a frame. It knows nothing about scene objects.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

// Game time stops while the time scale is 0 (pause); real time always runs.
enum class TimeKind { Game, Real };

namespace detail {
class TimerCore;
}

// Refers to one scheduled call. Copies refer to the same call; it is a handle, not an owner:
// dropping it does not cancel anything, dispose() does. Reads inactive once a one-shot call has
// run, after dispose(), and once its scheduler is gone (then dispose() does nothing).
class Timer {
 public:
  Timer() = default;  // refers to nothing: inactive

  void dispose() const;
  bool active() const;

 private:
  friend class TimerScheduler;
  Timer(std::weak_ptr<detail::TimerCore> core, uint32_t index, uint32_t generation);

  std::weak_ptr<detail::TimerCore> core_;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

// Rules for every timer:
// - A timer only advances on a tick where its clock moved (delta > 0), so game-time timers wait
//   while paused, even after(0, ...).
// - Calls due in the same tick run in creation order. Timers created during a tick (from a
//   callback) start counting at the next tick. Disposing any timer, itself included, from a
//   callback is safe; a disposed timer that was due later in the same tick does not run.
// - A repeating timer runs at most once per tick. After a long frame the missed calls are dropped
//   and the timer keeps its cadence: a 1 s timer that was due at 1.0 and sees a frame ending at
//   3.5 runs once, then next at 4.0.
class TimerScheduler {
 public:
  TimerScheduler();
  ~TimerScheduler();
  TimerScheduler(const TimerScheduler&) = delete;
  TimerScheduler& operator=(const TimerScheduler&) = delete;

  // gameDeltaSeconds is already scaled (0 while paused); realDeltaSeconds is wall-clock time.
  // Must not be called from a timer callback.
  void tick(float gameDeltaSeconds, float realDeltaSeconds);

  // Runs the callback once, `seconds` of `kind` time from now.
  Timer after(float seconds, std::function<void()> callback, TimeKind kind);
  // Runs the callback every `intervalSeconds` until disposed; an interval <= 0 means every tick.
  // firstDelaySeconds < 0 means "same as the interval"; 0 means at the next tick.
  Timer every(float intervalSeconds, std::function<void()> callback, TimeKind kind, float firstDelaySeconds = -1);

  // Disposes every timer (their handles read inactive).
  void clear();
  // Timers not yet run (one-shot) or disposed (repeating).
  std::size_t activeCount() const;

 private:
  std::shared_ptr<detail::TimerCore> core_;
};

}  // namespace engine
