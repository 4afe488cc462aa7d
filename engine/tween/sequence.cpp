// Sequences: tweens, intervals and callbacks laid out on one timeline, played and looped as one.
#include "engine/tween/internal/tween_core.h"

namespace engine {
namespace detail {

// Places the items of a sequence on its timeline; sets its play duration.
void TweenCore::layout(Node& s) {
  float end = 0;
  float lastStart = 0;
  for (Item& item : s.items) {
    item.span = 0;
    if (item.kind == ItemKind::Interval) item.span = item.interval;
    if (item.kind == ItemKind::Tween) {
      if (Node* child = find(item.tween)) {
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

void TweenCore::advanceSequence(uint32_t index, float delta) {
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

void TweenCore::completeSequence(uint32_t index) {
  Node& s = slots_[index];
  retire(index);
  if (s.onComplete) s.onComplete();
}

// kill(true) on a sequence: finish the current play, then run the last play (if it is another
// one) to its end in one step, then complete.
void TweenCore::completeSequenceNow(uint32_t index) {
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
bool TweenCore::runPass(uint32_t index) {
  Node& s = slots_[index];
  const SlotId id = slots_.idOf(index);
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
    if (!find(id)) return false;
  }
  return true;
}

// local: seconds since the item began in this play's direction.
void TweenCore::driveChild(Item& item, bool forward, bool reached, float local) {
  Node* found = find(item.tween);
  if (!found) {
    item.done = true;
    return;
  }
  Node& c = *found;
  if (c.alive && !c.alive()) {
    retire(item.tween.index);
    item.done = true;
    return;
  }
  if (!find(item.tween)) {
    item.done = true;
    return;
  }
  const float t = forward ? local : item.span - local;  // seconds on the tween's own clock
  if (forward && !reached && t < c.delay) return;
  if (!c.started) {
    start(c);
    if (!find(item.tween)) return;
  }
  if (forward && reached) {
    c.playIndex = c.plays - 1;
    c.playElapsed = c.duration;
    c.channel->applyEnd(forwardPlay(c, c.plays - 1));
    if (find(item.tween) && c.onComplete) c.onComplete();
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
  const int play = c.duration > 0 ? std::min(static_cast<int>(inPlays / c.duration), c.plays - 1) : c.plays - 1;
  const float elapsed = inPlays - static_cast<float>(play) * c.duration;
  applyPlay(c, play, std::clamp(elapsed, 0.f, c.duration));
}

}  // namespace detail

void Sequence::add(Tween tween, bool joined) {
  const auto core = core_.lock();
  detail::Node* s = core ? core->find({index_, generation_}) : nullptr;
  if (!s) return;
  assert(!s->ticked && "build a sequence before it first advances");
  assert(tween.core_.lock() == core && "the tween belongs to another runner");
  detail::Node* child = core->find({tween.index_, tween.generation_});
  assert(child && "append a live tween");
  if (s->ticked || !child || tween.core_.lock() != core) return;
  assert(child->parent == 0 && !child->ticked && "append a fresh tween, once");
  if (child->parent != 0 || child->ticked) return;
  child->parent = index_;
  detail::Item item;
  item.kind = detail::ItemKind::Tween;
  item.joined = joined;
  item.tween = {tween.index_, tween.generation_};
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

}  // namespace engine
