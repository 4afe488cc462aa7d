// Timers live in slots with a generation counter so that handles read dead once a slot is
// retired. Slots are only freed between ticks, so a callback can never free the function it runs from.
#include "engine/timer/timer_scheduler.h"

#include "engine/containers/slot_pool.h"

#include <cassert>
#include <cmath>
#include <utility>
#include <vector>

namespace engine {
namespace detail {
namespace {

struct TimerEntry {
  bool repeating = false;
  TimeKind kind = TimeKind::Game;
  float remaining = 0;  // seconds of `kind` time until the next call
  float interval = 0;   // seconds between calls of a repeating timer
  std::function<void()> callback;
};

}  // namespace

class TimerCore {
 public:
  TimerEntry* find(uint32_t index, uint32_t generation) { return entries_.find({index, generation}); }

  std::pair<uint32_t, uint32_t> add(bool repeating, float remaining, float interval, std::function<void()> callback,
                                    TimeKind kind) {
    assert(callback && "a timer needs a callback");
    const SlotId id = entries_.add({repeating, kind, remaining, interval, std::move(callback)});
    order_.push_back(id.index);
    return {id.index, id.generation};
  }

  // Handles read dead at once; the slot itself is freed by the next sweep.
  void retire(uint32_t index) { entries_.retire(index); }

  void tick(float gameDelta, float realDelta) {
    assert(!ticking_ && "TimerScheduler::tick must not be called from a timer callback");
    ticking_ = true;
    const std::size_t count = order_.size();  // timers added by callbacks wait for the next tick
    for (std::size_t i = 0; i < count; ++i) {
      const uint32_t index = order_[i];
      if (!entries_.live(index)) continue;
      TimerEntry& e = entries_[index];
      const float delta = e.kind == TimeKind::Game ? gameDelta : realDelta;
      if (delta <= 0) continue;
      e.remaining -= delta;
      if (e.remaining > 0) continue;
      if (!e.repeating) {
        retire(index);
      } else if (e.interval > 0) {
        // Drop the calls a long frame skipped over but keep the original cadence.
        e.remaining = e.interval - std::fmod(-e.remaining, e.interval);
      } else {
        e.remaining = 0;
      }
      e.callback();
    }
    sweep();
    ticking_ = false;
  }

  void clear() {
    for (uint32_t index : order_)
      if (entries_.live(index)) retire(index);
  }

  std::size_t activeCount() const {
    std::size_t n = 0;
    for (uint32_t index : order_) n += entries_.live(index) ? 1 : 0;
    return n;
  }

 private:
  void sweep() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < order_.size(); ++i) {
      const uint32_t index = order_[i];
      if (entries_.live(index)) {
        order_[kept++] = index;
      } else {
        entries_.release(index);
      }
    }
    order_.resize(kept);
  }

  SlotPool<TimerEntry> entries_;  // values stay put while callbacks add timers
  std::vector<uint32_t> order_;   // live and not-yet-swept slots, in creation order
  bool ticking_ = false;
};

}  // namespace detail

Timer::Timer(std::weak_ptr<detail::TimerCore> core, uint32_t index, uint32_t generation)
    : core_(std::move(core)), index_(index), generation_(generation) {}

void Timer::dispose() const {
  const auto core = core_.lock();
  if (!core) return;
  if (core->find(index_, generation_)) core->retire(index_);
}

bool Timer::active() const {
  const auto core = core_.lock();
  return core && core->find(index_, generation_) != nullptr;
}

TimerScheduler::TimerScheduler() : core_(std::make_shared<detail::TimerCore>()) {}
TimerScheduler::~TimerScheduler() = default;

void TimerScheduler::tick(float gameDeltaSeconds, float realDeltaSeconds) {
  const auto core = core_;  // a callback that destroys the scheduler must not free it mid-tick
  core->tick(gameDeltaSeconds, realDeltaSeconds);
}

Timer TimerScheduler::after(float seconds, std::function<void()> callback, TimeKind kind) {
  const auto [index, generation] = core_->add(false, seconds, 0, std::move(callback), kind);
  return Timer(core_, index, generation);
}

Timer TimerScheduler::every(float intervalSeconds, std::function<void()> callback, TimeKind kind,
                            float firstDelaySeconds) {
  const float first = firstDelaySeconds < 0 ? intervalSeconds : firstDelaySeconds;
  const auto [index, generation] = core_->add(true, first, intervalSeconds, std::move(callback), kind);
  return Timer(core_, index, generation);
}

void TimerScheduler::clear() { core_->clear(); }

std::size_t TimerScheduler::activeCount() const { return core_->activeCount(); }

}  // namespace engine
