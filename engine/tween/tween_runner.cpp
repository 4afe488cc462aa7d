// Tweens and sequences live in slots of one store with a generation counter, so handles read dead
// once a tween ends. A slot is only freed by the sweep at the end of a tick, never while a callback
// could be running from it, so any callback may kill, clear or create tweens.
#include "engine/tween/tween_runner.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <deque>
#include <utility>
#include <vector>

namespace engine {
namespace detail {

namespace {

constexpr uint32_t kNone = UINT32_MAX;

// Exact at both ends: k = 0 gives a, k = 1 gives b.
float mix(float a, float b, float k) { return a * (1 - k) + b * k; }
Vec2 mix(Vec2 a, Vec2 b, float k) { return {mix(a.x, b.x, k), mix(a.y, b.y, k)}; }
Vec3 mix(Vec3 a, Vec3 b, float k) { return {mix(a.x, b.x, k), mix(a.y, b.y, k), mix(a.z, b.z, k)}; }
Color mix(Color a, Color b, float k) {
  return {mix(a.r, b.r, k), mix(a.g, b.g, k), mix(a.b, b.b, k), mix(a.a, b.a, k)};
}

// The value side of a tween, whatever its type.
class Channel {
 public:
  virtual ~Channel() = default;
  virtual void start() = 0;                   // reads a lazy start value
  virtual void applyEased(float eased) = 0;   // eased progress, 0 = from, 1 = to
  virtual void applyEnd(bool atTo) = 0;       // exactly `to` or exactly `from`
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
  bool joined = false;                      // starts with the previous appended item
  float interval = 0;                       // seconds, for an Interval
  uint32_t index = kNone, generation = 0;   // the tween, for a Tween
  std::function<void()> callback;           // for a Callback
  // From the layout: seconds from the start of a play, and the item's length in seconds.
  float start = 0;
  float span = 0;
  bool done = false;  // finished in the current play
};

struct Node {
  uint32_t generation = 0;
  bool used = false;
  bool dead = false;     // ended: handles read dead, the slot is freed by the next sweep
  bool isSequence = false;
  bool paused = false;
  bool realTime = false;
  bool ticked = false;   // advanced at least once; a sequence is laid out then
  bool started = false;  // delay over, lazy start value read
  bool completing = false;  // jumping to its end: kill(true) from its own callbacks does nothing
  Ease ease = kDefaultEase;
  LoopType loopType = LoopType::Restart;
  int plays = 1;         // -1 = forever
  float delay = 0;       // seconds before the first play
  float duration = 0;    // seconds of one play; a sequence's comes from its layout
  uint32_t parent = kNone;  // the sequence driving this tween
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

}  // namespace

class TweenCore {
 public:
  Node* find(uint32_t index, uint32_t generation) {
    if (index >= slots_.size()) return nullptr;
    Node& n = slots_[index];
    return n.used && !n.dead && n.generation == generation ? &n : nullptr;
  }

  uint32_t create(bool isSequence) {
    uint32_t index;
    if (!freeList_.empty()) {
      index = freeList_.back();
      freeList_.pop_back();
    } else {
      index = static_cast<uint32_t>(slots_.size());
      slots_.emplace_back();  // deque: references to other nodes stay valid
    }
    Node& n = slots_[index];
    n.used = true;
    n.isSequence = isSequence;
    order_.push_back(index);
    return index;
  }

  Node& at(uint32_t index) { return slots_[index]; }

  void tick(float gameDelta, float realDelta) {
    assert(busy_ == 0 && "TweenRunner::tick must not be called from a tween callback");
    ++busy_;
    const std::size_t count = order_.size();  // tweens created by callbacks wait for the next tick
    for (std::size_t r = 0; r < count; ++r) {
      const uint32_t index = order_[r];
      Node& n = slots_[index];
      if (n.dead || n.parent != kNone) continue;
      const uint32_t generation = n.generation;
      if (n.alive && !n.alive()) {
        retire(index);
        continue;
      }
      if (n.generation != generation || n.paused) continue;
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
    std::vector<std::pair<uint32_t, uint32_t>> matches;
    for (uint32_t index : order_) {
      const Node& n = slots_[index];
      if (!n.dead && n.hasTarget && n.targetId == targetId) matches.emplace_back(index, n.generation);
    }
    for (const auto& [index, generation] : matches) {
      if (find(index, generation)) kill(index, complete);
    }
  }

  void setPausedOf(uint64_t targetId, bool paused) {
    for (uint32_t index : order_) {
      Node& n = slots_[index];
      if (!n.dead && n.hasTarget && n.targetId == targetId) n.paused = paused;
    }
  }

  std::size_t activeCount() const {
    std::size_t count = 0;
    for (uint32_t index : order_) {
      const Node& n = slots_[index];
      count += !n.dead && n.parent == kNone ? 1 : 0;
    }
    return count;
  }

  void clear() {
    for (uint32_t index : order_) retire(index);
  }

  // Places the items of a sequence on its timeline; sets its play duration.
  void layout(Node& s) {
    float end = 0;
    float lastStart = 0;
    for (Item& item : s.items) {
      item.span = 0;
      if (item.kind == ItemKind::Interval) item.span = item.interval;
      if (item.kind == ItemKind::Tween) {
        if (Node* child = find(item.index, item.generation)) {
          assert(child->plays > 0 && "a tween inside a sequence needs a finite loop count");
          child->plays = std::max(child->plays, 1);
          item.span = child->delay + child->duration * static_cast<float>(child->plays);
        }
      }
      item.start = item.joined ? lastStart : end;
      if (!item.joined) lastStart = item.start;
      end = std::max(end, item.start + item.span);
    }
    s.duration = end;
  }

 private:
  static bool forwardPlay(const Node& n, int play) {
    return n.loopType == LoopType::Restart || play % 2 == 0;
  }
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
    Node& n = slots_[index];
    if (n.dead) return;
    n.dead = true;
    ++n.generation;
    if (!n.isSequence) return;
    for (const Item& item : n.items) {
      if (item.kind == ItemKind::Tween && find(item.index, item.generation)) retire(item.index);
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
    const uint32_t generation = n.generation;
    if (!n.started) {
      start(n);
      if (n.generation != generation) return;
    }
    const int last = finalPlay(n);
    n.completing = true;
    n.playIndex = last;
    n.playElapsed = n.duration;
    n.channel->applyEnd(forwardPlay(n, last));
    if (n.generation != generation) return;
    retire(index);
    if (n.onComplete) n.onComplete();
  }

  void advanceTween(uint32_t index, float delta) {
    Node& n = slots_[index];
    const uint32_t generation = n.generation;
    if (!n.started) {
      n.waited += delta;
      if (n.waited < n.delay) return;
      delta = n.waited - n.delay;
      start(n);
      if (n.generation != generation) return;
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

  void advanceSequence(uint32_t index, float delta) {
    Node& s = slots_[index];
    if (!s.started) {
      s.waited += delta;
      if (s.waited < s.delay) return;
      delta = s.waited - s.delay;
      start(s);
    }
    if (s.duration <= 0) {  // callbacks only: one play per tick
      if (!runPass(index)) return;
      if (s.plays > 0 && s.playIndex >= s.plays - 1) {
        completeSequence(index);
        return;
      }
      skipPlays(s, 1);
      for (Item& item : s.items) item.done = false;
      return;
    }
    float elapsed = s.playElapsed + delta;
    for (;;) {
      s.playElapsed = std::min(elapsed, s.duration);
      if (!runPass(index)) return;
      if (elapsed < s.duration) return;
      if (s.plays > 0 && s.playIndex >= s.plays - 1) {
        completeSequence(index);
        return;
      }
      float rest = elapsed - s.duration;
      if (rest <= 0) {  // landed on the boundary: the next play starts at the next tick
        skipPlays(s, 1);
        s.playElapsed = 0;
        for (Item& item : s.items) item.done = false;
        return;
      }
      const double whole = std::floor(static_cast<double>(rest) / s.duration);
      if (s.plays > 0 && s.playIndex + 1 + whole > s.plays - 1) {
        // Overshot the last play too: run it to its end in this tick.
        s.playIndex = s.plays - 1;
        rest = s.duration;
      } else {
        skipPlays(s, 1 + whole);
        rest = std::max(0.f, static_cast<float>(rest - whole * s.duration));
      }
      for (Item& item : s.items) item.done = false;
      elapsed = rest;
    }
  }

  void completeSequence(uint32_t index) {
    Node& s = slots_[index];
    retire(index);
    if (s.onComplete) s.onComplete();
  }

  // kill(true) on a sequence: finish the current play, then run the last play (if it is another
  // one) to its end in one step, then complete.
  void completeSequenceNow(uint32_t index) {
    Node& s = slots_[index];
    if (!s.ticked) {
      s.ticked = true;
      layout(s);
    }
    if (!s.started) start(s);
    s.completing = true;
    s.playElapsed = s.duration;
    if (!runPass(index)) return;
    const int last = finalPlay(s);
    if (s.playIndex != last) {
      s.playIndex = last;
      for (Item& item : s.items) item.done = false;
      if (!runPass(index)) return;
    }
    completeSequence(index);
  }

  // Brings every item of the current play up to the sequence's playElapsed. Backward plays mirror
  // the timeline and visit the items in reverse. False when the sequence ended meanwhile.
  bool runPass(uint32_t index) {
    Node& s = slots_[index];
    const uint32_t generation = s.generation;
    const bool forward = forwardPlay(s, s.playIndex);
    const float now = s.playElapsed;
    const std::size_t count = s.items.size();  // fixed once the sequence has advanced
    for (std::size_t j = 0; j < count; ++j) {
      Item& item = s.items[forward ? j : count - 1 - j];
      if (item.done) continue;
      const float begin = forward ? item.start : s.duration - (item.start + item.span);
      if (now < begin) continue;
      const float local = now - begin;
      const bool reached = local >= item.span;
      if (reached) item.done = true;
      if (item.kind == ItemKind::Callback) item.callback();
      if (item.kind == ItemKind::Tween) driveChild(item, forward, reached, local);
      if (s.generation != generation) return false;
    }
    return true;
  }

  // local: seconds since the item began in this play's direction.
  void driveChild(Item& item, bool forward, bool reached, float local) {
    Node* found = find(item.index, item.generation);
    if (!found) {
      item.done = true;
      return;
    }
    Node& c = *found;
    const uint32_t generation = c.generation;
    if (c.alive && !c.alive()) {
      if (c.generation == generation) retire(item.index);
      item.done = true;
      return;
    }
    if (c.generation != generation) {
      item.done = true;
      return;
    }
    const float t = forward ? local : item.span - local;  // seconds on the tween's own clock
    if (forward && !reached && t < c.delay) return;
    if (!c.started) {
      start(c);
      if (c.generation != generation) return;
    }
    if (forward && reached) {
      c.playIndex = c.plays - 1;
      c.playElapsed = c.duration;
      c.channel->applyEnd(forwardPlay(c, c.plays - 1));
      if (c.generation == generation && c.onComplete) c.onComplete();
      return;
    }
    if (!forward && t <= c.delay) {
      item.done = true;
      c.playIndex = 0;
      c.playElapsed = 0;
      c.channel->applyEnd(false);
      return;
    }
    const float inPlays = t - c.delay;
    const int play = c.duration > 0
                         ? std::min(static_cast<int>(inPlays / c.duration), c.plays - 1)
                         : c.plays - 1;
    const float elapsed = inPlays - static_cast<float>(play) * c.duration;
    applyPlay(c, play, std::clamp(elapsed, 0.f, c.duration));
  }

  void sweep() {
    std::size_t kept = 0;
    for (std::size_t r = 0; r < order_.size(); ++r) {
      const uint32_t index = order_[r];
      Node& n = slots_[index];
      if (!n.dead) {
        order_[kept++] = index;
        continue;
      }
      const uint32_t generation = n.generation;
      n = Node{};
      n.generation = generation;
      freeList_.push_back(index);
    }
    order_.resize(kept);
  }

  std::deque<Node> slots_;
  std::vector<uint32_t> order_;  // every used slot (sequence children too), in creation order
  std::vector<uint32_t> freeList_;
  int busy_ = 0;  // > 0 while ticking or completing: callbacks may be running
};

template <class Self>
TweenHandle<Self>::TweenHandle(std::weak_ptr<TweenCore> core, uint32_t index, uint32_t generation)
    : core_(std::move(core)), index_(index), generation_(generation) {}

namespace {

// Runs fn on the node a handle names, when it is still alive.
template <class Fn>
void withNode(const std::weak_ptr<TweenCore>& weak, uint32_t index, uint32_t generation, Fn&& fn) {
  const auto core = weak.lock();
  if (!core) return;
  if (Node* n = core->find(index, generation)) fn(*core, *n);
}

}  // namespace

template <class Self>
Self& TweenHandle<Self>::setDelay(float seconds) {
  withNode(core_, index_, generation_, [&](TweenCore&, Node& n) { n.delay = std::max(seconds, 0.f); });
  return self();
}

template <class Self>
Self& TweenHandle<Self>::setLoops(int count, LoopType type) {
  assert((count == -1 || count >= 1) && "loop count is the number of plays, or -1 for forever");
  withNode(core_, index_, generation_, [&](TweenCore&, Node& n) {
    n.plays = count < 0 ? -1 : std::max(count, 1);
    n.loopType = type;
  });
  return self();
}

template <class Self>
Self& TweenHandle<Self>::onComplete(std::function<void()> callback) {
  withNode(core_, index_, generation_, [&](TweenCore&, Node& n) { n.onComplete = std::move(callback); });
  return self();
}

template <class Self>
Self& TweenHandle<Self>::setRealTime(bool realTime) {
  withNode(core_, index_, generation_, [&](TweenCore&, Node& n) { n.realTime = realTime; });
  return self();
}

template <class Self>
Self& TweenHandle<Self>::setTarget(uint64_t targetId, std::function<bool()> alive) {
  withNode(core_, index_, generation_, [&](TweenCore&, Node& n) {
    n.hasTarget = true;
    n.targetId = targetId;
    n.alive = std::move(alive);
  });
  return self();
}

template <class Self>
void TweenHandle<Self>::kill(bool complete) const {
  withNode(core_, index_, generation_, [&](TweenCore& core, Node&) { core.kill(index_, complete); });
}

template <class Self>
void TweenHandle<Self>::pause() const {
  withNode(core_, index_, generation_, [](TweenCore&, Node& n) { n.paused = true; });
}

template <class Self>
void TweenHandle<Self>::play() const {
  withNode(core_, index_, generation_, [](TweenCore&, Node& n) { n.paused = false; });
}

template <class Self>
bool TweenHandle<Self>::isActive() const {
  bool active = false;
  withNode(core_, index_, generation_, [&](TweenCore&, Node&) { active = true; });
  return active;
}

template <class Self>
float TweenHandle<Self>::elapsed() const {
  float seconds = 0;
  withNode(core_, index_, generation_, [&](TweenCore&, Node& n) { seconds = n.started ? n.playElapsed : 0; });
  return seconds;
}

template <class Self>
float TweenHandle<Self>::duration() const {
  float seconds = 0;
  withNode(core_, index_, generation_, [&](TweenCore& core, Node& n) {
    if (n.isSequence && !n.ticked) core.layout(n);
    seconds = n.duration;
  });
  return seconds;
}

template class TweenHandle<Tween>;
template class TweenHandle<Sequence>;

}  // namespace detail

Tween& Tween::setEase(Ease ease) {
  detail::withNode(core_, index_, generation_, [&](detail::TweenCore&, detail::Node& n) { n.ease = ease; });
  return *this;
}

void Sequence::add(Tween tween, bool joined) {
  const auto core = core_.lock();
  detail::Node* s = core ? core->find(index_, generation_) : nullptr;
  if (!s) return;
  assert(!s->ticked && "build a sequence before it first advances");
  assert(tween.core_.lock() == core && "the tween belongs to another runner");
  detail::Node* child = core->find(tween.index_, tween.generation_);
  assert(child && "append a live tween");
  if (s->ticked || !child || tween.core_.lock() != core) return;
  assert(child->parent == detail::kNone && !child->ticked && "append a fresh tween, once");
  if (child->parent != detail::kNone || child->ticked) return;
  child->parent = index_;
  detail::Item item;
  item.kind = detail::ItemKind::Tween;
  item.joined = joined;
  item.index = tween.index_;
  item.generation = tween.generation_;
  s->items.push_back(std::move(item));
}

Sequence& Sequence::append(Tween tween) {
  add(std::move(tween), false);
  return *this;
}

Sequence& Sequence::join(Tween tween) {
  add(std::move(tween), true);
  return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
  detail::withNode(core_, index_, generation_, [&](detail::TweenCore&, detail::Node& s) {
    assert(!s.ticked && "build a sequence before it first advances");
    if (s.ticked) return;
    detail::Item item;
    item.kind = detail::ItemKind::Interval;
    item.interval = std::max(seconds, 0.f);
    s.items.push_back(std::move(item));
  });
  return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> callback) {
  assert(callback && "a sequence callback needs a function");
  detail::withNode(core_, index_, generation_, [&](detail::TweenCore&, detail::Node& s) {
    assert(!s.ticked && "build a sequence before it first advances");
    if (s.ticked) return;
    detail::Item item;
    item.kind = detail::ItemKind::Callback;
    item.callback = std::move(callback);
    s.items.push_back(std::move(item));
  });
  return *this;
}

TweenRunner::TweenRunner() : core_(std::make_shared<detail::TweenCore>()) {}
TweenRunner::~TweenRunner() = default;

void TweenRunner::tick(float gameDeltaSeconds, float realDeltaSeconds) {
  const auto core = core_;  // a callback that destroys the runner must not free the store mid-tick
  core->tick(gameDeltaSeconds, realDeltaSeconds);
}

namespace {

// Returns the new tween's slot.
template <class T>
uint32_t makeTween(const std::shared_ptr<detail::TweenCore>& core, T from, std::function<T()> getFrom,
                T to, float duration, std::function<void(T)> apply) {
  assert(apply && "a tween needs an apply function");
  const uint32_t index = core->create(false);
  detail::Node& n = core->at(index);
  n.duration = std::max(duration, 0.f);
  n.channel = std::make_unique<detail::ValueChannel<T>>(from, std::move(getFrom), to, std::move(apply));
  return index;
}

}  // namespace

Tween TweenRunner::to(float from, float to, float durationSeconds, std::function<void(float)> apply) {
  const uint32_t index = makeTween<float>(core_, from, {}, to, durationSeconds, std::move(apply));
  return Tween(core_, index, core_->at(index).generation);
}
Tween TweenRunner::to(Vec2 from, Vec2 to, float durationSeconds, std::function<void(Vec2)> apply) {
  const uint32_t index = makeTween<Vec2>(core_, from, {}, to, durationSeconds, std::move(apply));
  return Tween(core_, index, core_->at(index).generation);
}
Tween TweenRunner::to(Vec3 from, Vec3 to, float durationSeconds, std::function<void(Vec3)> apply) {
  const uint32_t index = makeTween<Vec3>(core_, from, {}, to, durationSeconds, std::move(apply));
  return Tween(core_, index, core_->at(index).generation);
}
Tween TweenRunner::to(Color from, Color to, float durationSeconds, std::function<void(Color)> apply) {
  const uint32_t index = makeTween<Color>(core_, from, {}, to, durationSeconds, std::move(apply));
  return Tween(core_, index, core_->at(index).generation);
}
Tween TweenRunner::to(std::function<float()> getFrom, float to, float durationSeconds,
                      std::function<void(float)> apply) {
  const uint32_t index = makeTween<float>(core_, to, std::move(getFrom), to, durationSeconds, std::move(apply));
  return Tween(core_, index, core_->at(index).generation);
}
Tween TweenRunner::to(std::function<Vec2()> getFrom, Vec2 to, float durationSeconds,
                      std::function<void(Vec2)> apply) {
  const uint32_t index = makeTween<Vec2>(core_, to, std::move(getFrom), to, durationSeconds, std::move(apply));
  return Tween(core_, index, core_->at(index).generation);
}
Tween TweenRunner::to(std::function<Vec3()> getFrom, Vec3 to, float durationSeconds,
                      std::function<void(Vec3)> apply) {
  const uint32_t index = makeTween<Vec3>(core_, to, std::move(getFrom), to, durationSeconds, std::move(apply));
  return Tween(core_, index, core_->at(index).generation);
}
Tween TweenRunner::to(std::function<Color()> getFrom, Color to, float durationSeconds,
                      std::function<void(Color)> apply) {
  const uint32_t index = makeTween<Color>(core_, to, std::move(getFrom), to, durationSeconds, std::move(apply));
  return Tween(core_, index, core_->at(index).generation);
}

Sequence TweenRunner::sequence() {
  const uint32_t index = core_->create(true);
  return Sequence(core_, index, core_->at(index).generation);
}

void TweenRunner::killTweensOf(uint64_t targetId, bool complete) { core_->killTweensOf(targetId, complete); }
void TweenRunner::pauseTweensOf(uint64_t targetId) { core_->setPausedOf(targetId, true); }
void TweenRunner::playTweensOf(uint64_t targetId) { core_->setPausedOf(targetId, false); }
std::size_t TweenRunner::activeCount() const { return core_->activeCount(); }
void TweenRunner::clear() { core_->clear(); }

}  // namespace engine
