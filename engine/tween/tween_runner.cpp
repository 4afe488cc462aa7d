// Tweens and sequences live in the generational slots of one store, so handles read dead once a
// tween ends. A slot is only freed by the sweep at the end of a tick, never while a callback could
// be running from it, so any callback may kill, clear or create tweens.
#include "engine/tween/tween_runner.h"

#include "engine/tween/internal/tween_core.h"

namespace engine {
namespace detail {

// The store is held weakly, so a handle left in game code never keeps a destroyed runner's tweens
// alive. The index finds the slot and the generation tells whether it still holds the same tween.
template <class Self>
TweenHandle<Self>::TweenHandle(std::weak_ptr<TweenCore> core, uint32_t index, uint32_t generation)
    : core_(std::move(core)), index_(index), generation_(generation) {}

template <class Self>
Self& TweenHandle<Self>::setDelay(float seconds) {
  // A negative delay is clamped to 0, so -1 starts as promptly as no delay at all.
  withNode(core_, index_, generation_, [&](TweenCore&, Node& n) { n.delay = std::max(seconds, 0.f); });
  return self();
}

template <class Self>
Self& TweenHandle<Self>::setLoops(int count, LoopType type) {
  assert((count == -1 || count >= 1) && "loop count is the number of plays, or -1 for forever");
  withNode(core_, index_, generation_, [&](TweenCore&, Node& n) {
    // Where asserts are compiled out, a count of 0 becomes one play and any negative count becomes
    // -1, so plays holds either -1 or at least 1: 3 stays 3, -5 becomes -1.
    n.plays = count < 0 ? -1 : std::max(count, 1);
    n.loopType = type;
  });
  return self();
}

template <class Self>
Self& TweenHandle<Self>::onComplete(std::function<void()> callback) {
  // Assignment replaces an earlier callback, so a tween has one completion at a time. On a dead
  // handle the callback is simply dropped.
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
    // A separate flag records that a target was set, so no id value, not even 0, has to stand for
    // "no target".
    n.hasTarget = true;
    n.targetId = targetId;
    n.alive = std::move(alive);
  });
  return self();
}

template <class Self>
void TweenHandle<Self>::kill(bool complete) const {
  // The core's kill takes only a slot index, so the generation check in withNode has to come
  // first. Without it, an old handle could end a newer tween that reuses the slot.
  withNode(core_, index_, generation_, [&](TweenCore& core, Node&) { core.kill(index_, complete); });
}

template <class Self>
void TweenHandle<Self>::pause() const {
  // This is a flag and not a counter: however many times pause() was called, one play() resumes.
  withNode(core_, index_, generation_, [](TweenCore&, Node& n) { n.paused = true; });
}

template <class Self>
void TweenHandle<Self>::play() const {
  withNode(core_, index_, generation_, [](TweenCore&, Node& n) { n.paused = false; });
}

template <class Self>
bool TweenHandle<Self>::isActive() const {
  bool active = false;
  // The lambda's running is itself the answer: it is skipped for a dead handle, which leaves
  // active false.
  withNode(core_, index_, generation_, [&](TweenCore&, Node&) { active = true; });
  return active;
}

template <class Self>
float TweenHandle<Self>::elapsed() const {
  float seconds = 0;
  // Before the first play has started the result is forced to 0, which keeps the delay out of the
  // reading.
  withNode(core_, index_, generation_, [&](TweenCore&, Node& n) { seconds = n.started ? n.playElapsed : 0; });
  return seconds;
}

template <class Self>
float TweenHandle<Self>::duration() const {
  float seconds = 0;
  withNode(core_, index_, generation_, [&](TweenCore& core, Node& n) {
    // A sequence normally gets its layout when it first advances, so its duration is not known
    // before that. Asking early lays it out here; once it has ticked, the stored value is used as
    // it is.
    if (n.isSequence && !n.ticked) core.layout(n);
    seconds = n.duration;
  });
  return seconds;
}

// The member templates are defined in this source file, so other files can link only to the
// instantiations listed here. A further handle type needs its own line, or its calls end in
// unresolved symbols.
template class TweenHandle<Tween>;
template class TweenHandle<Sequence>;

}  // namespace detail

// Defined on Tween and not on the shared handle, so a Sequence has no ease of its own. The shared
// setters return Self&, which lets setEase follow them in a chain.
Tween& Tween::setEase(Ease ease) {
  detail::withNode(core_, index_, generation_, [&](detail::TweenCore&, detail::Node& n) { n.ease = ease; });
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
SlotId makeTween(const std::shared_ptr<detail::TweenCore>& core, T from, std::function<T()> getFrom, T to,
                 float duration, std::function<void(T)> apply) {
  assert(apply && "a tween needs an apply function");
  const SlotId id = core->create(false);
  detail::Node& n = core->at(id.index);
  // A negative duration becomes 0, which means the end value is applied at the first tick and the
  // tween completes there.
  n.duration = std::max(duration, 0.f);
  n.channel = std::make_unique<detail::ValueChannel<T>>(from, std::move(getFrom), to, std::move(apply));
  return id;
}

}  // namespace

Tween TweenRunner::to(float from, float to, float durationSeconds, std::function<void(float)> apply) {
  // The empty getFrom marks a fixed start: the channel begins from the value passed in.
  const SlotId id = makeTween<float>(core_, from, {}, to, durationSeconds, std::move(apply));
  return Tween(core_, id.index, id.generation);
}
Tween TweenRunner::to(Vec2 from, Vec2 to, float durationSeconds, std::function<void(Vec2)> apply) {
  const SlotId id = makeTween<Vec2>(core_, from, {}, to, durationSeconds, std::move(apply));
  return Tween(core_, id.index, id.generation);
}
Tween TweenRunner::to(Vec3 from, Vec3 to, float durationSeconds, std::function<void(Vec3)> apply) {
  const SlotId id = makeTween<Vec3>(core_, from, {}, to, durationSeconds, std::move(apply));
  return Tween(core_, id.index, id.generation);
}
Tween TweenRunner::to(Color from, Color to, float durationSeconds, std::function<void(Color)> apply) {
  const SlotId id = makeTween<Color>(core_, from, {}, to, durationSeconds, std::move(apply));
  return Tween(core_, id.index, id.generation);
}
Tween TweenRunner::to(std::function<float()> getFrom, float to, float durationSeconds,
                      std::function<void(float)> apply) {
  // The start is not known yet, so `to` only fills the from argument. getFrom supplies the real
  // value when the tween starts.
  const SlotId id = makeTween<float>(core_, to, std::move(getFrom), to, durationSeconds, std::move(apply));
  return Tween(core_, id.index, id.generation);
}
Tween TweenRunner::to(std::function<Vec2()> getFrom, Vec2 to, float durationSeconds, std::function<void(Vec2)> apply) {
  const SlotId id = makeTween<Vec2>(core_, to, std::move(getFrom), to, durationSeconds, std::move(apply));
  return Tween(core_, id.index, id.generation);
}
Tween TweenRunner::to(std::function<Vec3()> getFrom, Vec3 to, float durationSeconds, std::function<void(Vec3)> apply) {
  const SlotId id = makeTween<Vec3>(core_, to, std::move(getFrom), to, durationSeconds, std::move(apply));
  return Tween(core_, id.index, id.generation);
}
Tween TweenRunner::to(std::function<Color()> getFrom, Color to, float durationSeconds,
                      std::function<void(Color)> apply) {
  const SlotId id = makeTween<Color>(core_, to, std::move(getFrom), to, durationSeconds, std::move(apply));
  return Tween(core_, id.index, id.generation);
}

Sequence TweenRunner::sequence() {
  // The flag passed to create separates the two kinds of node sharing the store: true here, false
  // in makeTween.
  const SlotId id = core_->create(true);
  return Sequence(core_, id.index, id.generation);
}

void TweenRunner::killTweensOf(uint64_t targetId, bool complete) { core_->killTweensOf(targetId, complete); }
void TweenRunner::pauseTweensOf(uint64_t targetId) { core_->setPausedOf(targetId, true); }
void TweenRunner::playTweensOf(uint64_t targetId) { core_->setPausedOf(targetId, false); }
std::size_t TweenRunner::activeCount() const { return core_->activeCount(); }
void TweenRunner::clear() { core_->clear(); }

}  // namespace engine
