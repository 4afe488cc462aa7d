// Value tweens and sequences for UI and feedback animation, ticked once a frame by the engine.
// Generic over the value (float, Vec2, Vec3, Color) and blind to scene objects: adapters pass an
// apply function and, optionally, a target id plus liveness check so a tween ends with its object.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/math/math.h"
#include "engine/tween/ease.h"

namespace engine {

// Restart jumps back to the start value for each play; Yoyo plays every second play backwards.
enum class LoopType { Restart, Yoyo };

class Tween;
class Sequence;
class TweenRunner;

namespace detail {

class TweenCore;

// What Tween and Sequence share. A handle names a slot and its generation: copies refer to the same
// tween, dropping one changes nothing, and once the tween has ended (completed, killed, or its
// target died) or its runner is gone, every handle reads dead: setters and kill() do nothing,
// isActive() is false, elapsed() and duration() read 0. Setters are meant for right after creation.
template <class Self>
class TweenHandle {
 public:
  // Seconds to wait before the first play (not before each loop). On a tween with a lazy start
  // value, that value is read when the delay is over.
  Self& setDelay(float seconds);
  // count = total number of plays, -1 = forever. Tweens inside a sequence must be finite.
  Self& setLoops(int count, LoopType type = LoopType::Restart);
  // Runs once after the last play. Not when killed without completion, not when the target died.
  Self& onComplete(std::function<void()> callback);
  // True: advances by real time, so it runs while the game is paused. Ignored inside a sequence.
  Self& setRealTime(bool realTime);
  // The tween ends silently (no more applies, no completion) on the first tick where alive()
  // returns false; checked every tick before applying. targetId is what killTweensOf and friends
  // match; alive may be empty when only the id is wanted.
  Self& setTarget(uint64_t targetId, std::function<bool()> alive);

  // complete = true jumps to the end value of the last play and runs the completion.
  void kill(bool complete = false) const;
  // Pausing freezes a top-level tween or sequence; it has no effect inside a sequence.
  void pause() const;
  void play() const;
  bool isActive() const;
  // Seconds into the current play (0 before the delay is over) and seconds of one play.
  float elapsed() const;
  float duration() const;

 protected:
  TweenHandle() = default;
  TweenHandle(std::weak_ptr<TweenCore> core, uint32_t index, uint32_t generation);
  Self& self() { return static_cast<Self&>(*this); }

  std::weak_ptr<TweenCore> core_;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;

  friend class engine::Sequence;
  friend class engine::TweenRunner;
};

}  // namespace detail

class Tween : public detail::TweenHandle<Tween> {
 public:
  Tween() = default;  // refers to nothing: reads dead

  // OutQuad when never set.
  Tween& setEase(Ease ease);

 private:
  friend class TweenRunner;
  Tween(std::weak_ptr<detail::TweenCore> core, uint32_t index, uint32_t generation)
      : TweenHandle(std::move(core), index, generation) {}
};

// A timeline of tweens, pauses and calls. Items are laid out when the sequence first advances, so
// build it before the next tick. append places an item after everything so far; join places a tween
// alongside the previous appended item (same start). Tweens given to a sequence are driven only by
// it (their own realTime and pause do not apply); their onComplete runs each time they reach their
// end going forwards. With Yoyo loops the backward plays run the items in reverse and the callbacks
// run again. A frame longer than a whole play skips the plays in between.
class Sequence : public detail::TweenHandle<Sequence> {
 public:
  Sequence() = default;  // refers to nothing: reads dead

  // The tween must be fresh: not yet advanced, not in another sequence, finite loops.
  Sequence& append(Tween tween);
  Sequence& join(Tween tween);
  Sequence& appendInterval(float seconds);
  Sequence& appendCallback(std::function<void()> callback);

 private:
  friend class TweenRunner;
  Sequence(std::weak_ptr<detail::TweenCore> core, uint32_t index, uint32_t generation)
      : TweenHandle(std::move(core), index, generation) {}
  void add(Tween tween, bool joined);
};

// Rules for every tween and sequence:
// - Apply gets the eased value every tick while running and exactly the end value on the final
//   tick (so a fill to 1 reaches exactly 1). A zero-duration tween applies its end value at its
//   first tick and completes. A tick where the tween's clock did not move (delta 0) leaves it as is.
// - Tweens and sequences created during a tick (from a callback) start advancing at the next tick.
// - Killing any tween, clearing, or creating tweens from any callback (apply, onComplete, a
//   sequence callback, a liveness check) is safe. tick() must not be called from a callback.
class TweenRunner {
 public:
  TweenRunner();
  ~TweenRunner();
  TweenRunner(const TweenRunner&) = delete;
  TweenRunner& operator=(const TweenRunner&) = delete;

  // gameDeltaSeconds is already scaled (0 while paused); realDeltaSeconds is wall-clock time.
  void tick(float gameDeltaSeconds, float realDeltaSeconds);

  // Component-wise tweens from `from` to `to` over durationSeconds (one play).
  Tween to(float from, float to, float durationSeconds, std::function<void(float)> apply);
  Tween to(Vec2 from, Vec2 to, float durationSeconds, std::function<void(Vec2)> apply);
  Tween to(Vec3 from, Vec3 to, float durationSeconds, std::function<void(Vec3)> apply);
  Tween to(Color from, Color to, float durationSeconds, std::function<void(Color)> apply);
  // Same, with the start value read by getFrom once, when the tween starts (after its delay):
  // "from wherever it is by then". Loops replay from that same value.
  Tween to(std::function<float()> getFrom, float to, float durationSeconds, std::function<void(float)> apply);
  Tween to(std::function<Vec2()> getFrom, Vec2 to, float durationSeconds, std::function<void(Vec2)> apply);
  Tween to(std::function<Vec3()> getFrom, Vec3 to, float durationSeconds, std::function<void(Vec3)> apply);
  Tween to(std::function<Color()> getFrom, Color to, float durationSeconds, std::function<void(Color)> apply);

  Sequence sequence();

  // Act on every tween and sequence with that target id, including tweens inside sequences
  // (killing one of those leaves the rest of its sequence running).
  void killTweensOf(uint64_t targetId, bool complete = false);
  void pauseTweensOf(uint64_t targetId);
  void playTweensOf(uint64_t targetId);

  // Top-level tweens and sequences not yet ended (paused and delayed ones included).
  std::size_t activeCount() const;
  // Kills everything without completion.
  void clear();

 private:
  std::shared_ptr<detail::TweenCore> core_;
};

}  // namespace engine
