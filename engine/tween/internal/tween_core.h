// Inside engine_tween only: the store every tween and sequence lives in, shared by tween_runner.cpp
// (the store, plain tweens, handles) and sequence.cpp (sequences and their timelines).
#pragma once

#include "engine/containers/slot_pool.h"
#include "engine/tween/tween_runner.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>
#include <vector>

namespace engine::detail {

// Exact at both ends: k = 0 gives a, k = 1 gives b.
inline float mix(float a, float b, float k) { return a * (1 - k) + b * k; }
inline Vec2 mix(Vec2 a, Vec2 b, float k) { return {mix(a.x, b.x, k), mix(a.y, b.y, k)}; }
inline Vec3 mix(Vec3 a, Vec3 b, float k) { return {mix(a.x, b.x, k), mix(a.y, b.y, k), mix(a.z, b.z, k)}; }
inline Color mix(Color a, Color b, float k) {
  return {mix(a.r, b.r, k), mix(a.g, b.g, k), mix(a.b, b.b, k), mix(a.a, b.a, k)};
}

// The value side of a tween, whatever its type.
class Channel {
 public:
  virtual ~Channel() = default;
  virtual void start() = 0;                  // reads a lazy start value
  virtual void applyEased(float eased) = 0;  // eased progress, 0 = from, 1 = to
  virtual void applyEnd(bool atTo) = 0;      // exactly `to` or exactly `from`
};

template <class T>
class ValueChannel final : public Channel {
 public:
  ValueChannel(T from, std::function<T()> getFrom, T to, std::function<void(T)> apply)
      : from_(from), to_(to), getFrom_(std::move(getFrom)), apply_(std::move(apply)) {}

  void start() override {
    if (getFrom_) from_ = getFrom_();
  }
  void applyEased(float eased) override { apply_(mix(from_, to_, eased)); }
  void applyEnd(bool atTo) override { apply_(atTo ? to_ : from_); }

 private:
  T from_;
  T to_;
  std::function<T()> getFrom_;
  std::function<void(T)> apply_;
};

enum class ItemKind { Tween, Interval, Callback };

struct Item {
  ItemKind kind = ItemKind::Interval;
  bool joined = false;             // starts with the previous appended item
  float interval = 0;              // seconds, for an Interval
  SlotId tween;                    // for a Tween
  std::function<void()> callback;  // for a Callback
  // From the layout: seconds from the start of a play, and the item's length in seconds.
  float start = 0;
  float span = 0;
  bool done = false;  // finished in the current play
};

struct Node {
  bool isSequence = false;
  bool paused = false;
  bool realTime = false;
  bool ticked = false;      // advanced at least once; a sequence is laid out then
  bool started = false;     // delay over, lazy start value read
  bool completing = false;  // jumping to its end: kill(true) from its own callbacks does nothing
  Ease ease = kDefaultEase;
  LoopType loopType = LoopType::Restart;
  int plays = 1;        // -1 = forever
  float delay = 0;      // seconds before the first play
  float duration = 0;   // seconds of one play; a sequence's comes from its layout
  uint32_t parent = 0;  // slot of the sequence driving this tween, 0 for none
  bool hasTarget = false;
  uint64_t targetId = 0;
  std::function<bool()> alive;
  std::function<void()> onComplete;
  std::unique_ptr<Channel> channel;  // tweens only
  std::vector<Item> items;           // sequences only
  float waited = 0;                  // seconds of delay spent
  int playIndex = 0;                 // for endless loops only its parity is kept
  float playElapsed = 0;             // seconds into the current play
};

class TweenCore {
 public:
  // Null once the tween has ended, even while its slot waits for the sweep.
  Node* find(SlotId id) { return slots_.find(id); }

  SlotId create(bool isSequence) {
    Node n;
    n.isSequence = isSequence;
    const SlotId id = slots_.add(std::move(n));
    order_.push_back(id.index);
    return id;
  }

  Node& at(uint32_t index) { return slots_[index]; }

  void tick(float gameDelta, float realDelta) {
    assert(busy_ == 0 && "TweenRunner::tick must not be called from a tween callback");
    ++busy_;
    const std::size_t count = order_.size();  // tweens created by callbacks wait for the next tick
    for (std::size_t r = 0; r < count; ++r) {
      const uint32_t index = order_[r];
      Node& n = slots_[index];
      if (!slots_.live(index) || n.parent != 0) continue;
      if (n.alive && !n.alive()) {
        retire(index);
        continue;
      }
      if (!slots_.live(index) || n.paused) continue;
      const float delta = n.realTime ? realDelta : gameDelta;
      if (delta <= 0) continue;
      if (!n.ticked) {
        n.ticked = true;
        if (n.isSequence) layout(n);
      }
      if (n.isSequence) {
        advanceSequence(index, delta);
      } else {
        advanceTween(index, delta);
      }
    }
    sweep();
    --busy_;
  }

  void kill(uint32_t index, bool complete) {
    if (complete && slots_[index].completing) return;
    if (!complete) {
      retire(index);
      return;
    }
    ++busy_;
    if (slots_[index].isSequence) {
      completeSequenceNow(index);
    } else {
      finishTween(index);
    }
    --busy_;
  }

  void killTweensOf(uint64_t targetId, bool complete) {
    // Collected first: completions may create tweens with the same target, which must survive.
    std::vector<SlotId> matches;
    for (uint32_t index : order_) {
      const Node& n = slots_[index];
      if (slots_.live(index) && n.hasTarget && n.targetId == targetId) matches.push_back(slots_.idOf(index));
    }
    for (const SlotId id : matches) {
      if (find(id)) kill(id.index, complete);
    }
  }

  void setPausedOf(uint64_t targetId, bool paused) {
    for (uint32_t index : order_) {
      Node& n = slots_[index];
      if (slots_.live(index) && n.hasTarget && n.targetId == targetId) n.paused = paused;
    }
  }

  std::size_t activeCount() const {
    std::size_t count = 0;
    for (uint32_t index : order_) {
      const Node& n = slots_[index];
      count += slots_.live(index) && n.parent == 0 ? 1 : 0;
    }
    return count;
  }

  void clear() {
    for (uint32_t index : order_) retire(index);
  }

  // Places the items of a sequence on its timeline; sets its play duration.
  void layout(Node& s);

 private:
  static bool forwardPlay(const Node& n, int play) { return n.loopType == LoopType::Restart || play % 2 == 0; }
  static int finalPlay(const Node& n) { return n.plays < 0 ? n.playIndex : n.plays - 1; }
  // Endless loops keep only the parity, which is all Yoyo needs.
  static void skipPlays(Node& n, double count) {
    if (n.plays < 0) {
      n.playIndex = (n.playIndex + static_cast<int>(std::fmod(count, 2.0))) % 2;
    } else {
      n.playIndex += static_cast<int>(count);
    }
  }

  // Handles read dead at once; a sequence takes its tweens with it.
  void retire(uint32_t index) {
    if (!slots_.live(index)) return;
    slots_.retire(index);
    const Node& n = slots_[index];
    if (!n.isSequence) return;
    for (const Item& item : n.items) {
      if (item.kind == ItemKind::Tween && find(item.tween)) retire(item.tween.index);
    }
  }

  void start(Node& n) {
    n.started = true;
    n.playIndex = 0;
    n.playElapsed = 0;
    if (n.isSequence) {
      for (Item& item : n.items) item.done = false;
    } else {
      n.channel->start();
    }
  }

  void applyPlay(Node& n, int play, float elapsed) {
    n.playIndex = play;
    n.playElapsed = elapsed;
    const float t = n.duration > 0 ? elapsed / n.duration : 1;
    n.channel->applyEased(evaluateEase(n.ease, forwardPlay(n, play) ? t : 1 - t));
  }

  // Jumps to the end of the last play, completes. Used on the final tick and by kill(true).
  void finishTween(uint32_t index) {
    Node& n = slots_[index];
    const SlotId id = slots_.idOf(index);
    if (!n.started) {
      start(n);
      if (!find(id)) return;
    }
    const int last = finalPlay(n);
    n.completing = true;
    n.playIndex = last;
    n.playElapsed = n.duration;
    n.channel->applyEnd(forwardPlay(n, last));
    if (!find(id)) return;
    retire(index);
    if (n.onComplete) n.onComplete();
  }

  void advanceTween(uint32_t index, float delta) {
    Node& n = slots_[index];
    const SlotId id = slots_.idOf(index);
    if (!n.started) {
      n.waited += delta;
      if (n.waited < n.delay) return;
      delta = n.waited - n.delay;
      start(n);
      if (!find(id)) return;
    }
    if (n.duration <= 0) {
      if (n.plays > 0) {
        finishTween(index);
      } else {
        n.channel->applyEnd(forwardPlay(n, n.playIndex));
        skipPlays(n, 1);
      }
      return;
    }
    float elapsed = n.playElapsed + delta;
    if (elapsed >= n.duration) {
      const double whole = std::floor(static_cast<double>(elapsed) / n.duration);
      if (n.plays > 0 && n.playIndex + whole >= n.plays) {
        finishTween(index);
        return;
      }
      skipPlays(n, whole);
      elapsed = std::clamp(static_cast<float>(elapsed - whole * n.duration), 0.f, n.duration);
    }
    applyPlay(n, n.playIndex, elapsed);
  }

  void advanceSequence(uint32_t index, float delta);

  void completeSequence(uint32_t index);

  // kill(true) on a sequence: finish the current play, then run the last play (if it is another
  // one) to its end in one step, then complete.
  void completeSequenceNow(uint32_t index);

  // Brings every item of the current play up to the sequence's playElapsed. Backward plays mirror
  // the timeline and visit the items in reverse. False when the sequence ended meanwhile.
  bool runPass(uint32_t index);

  // local: seconds since the item began in this play's direction.
  void driveChild(Item& item, bool forward, bool reached, float local);

  void sweep() {
    std::size_t kept = 0;
    for (std::size_t r = 0; r < order_.size(); ++r) {
      const uint32_t index = order_[r];
      if (slots_.live(index)) {
        order_[kept++] = index;
      } else {
        slots_.release(index);
      }
    }
    order_.resize(kept);
  }

  // Ended tweens are retired at once (handles read dead) and released by the sweep at the end of the
  // tick, so a slot is never reused while a callback may still run from it.
  SlotPool<Node> slots_;
  std::vector<uint32_t> order_;  // live and not-yet-swept slots (sequence children too), in creation order
  int busy_ = 0;                 // > 0 while ticking or completing: callbacks may be running
};

// Runs fn on the node a handle names, when it is still alive.
template <class Fn>
void withNode(const std::weak_ptr<TweenCore>& weak, uint32_t index, uint32_t generation, Fn&& fn) {
  const auto core = weak.lock();
  if (!core) return;
  if (Node* n = core->find({index, generation})) fn(*core, *n);
}

}  // namespace engine::detail
