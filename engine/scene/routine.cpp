/*
 * Runs coroutines from start to destruction, giving each an entry with an id, an owner and its
 * coroutine handle. Starting one runs it to its first wait; later passes test each stored wait
 * against the shared clock and step those that are due. Stopping or finishing only marks an entry,
 * and a sweep destroys marked frames once no resume is in progress. The clock must be set before a
 * pass.
 */
#include "engine/scene/routine.h"

#include "engine/log/log.h"
#include "engine/scene/component.h"

#include <algorithm>
#include <exception>

namespace engine {
namespace {

detail::RoutineClock g_clock;
RoutineScheduler* g_scheduler = nullptr;

}  // namespace

// Rethrows to learn the type. Returning normally takes the coroutine to its final suspend, so
// step() sees it as done and the exception never leaves resume().
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    log::error("A routine stopped on an exception: {}", e.what());
  } catch (...) {
    log::error("A routine stopped on an unknown exception");
  }
}

namespace detail {
const RoutineClock& routineClock() { return g_clock; }
bool routineRunning(RoutineHandle handle) { return g_scheduler && g_scheduler->running(handle); }
}  // namespace detail

RoutineScheduler::RoutineScheduler() {
  g_scheduler = this;
  g_clock = {};
}

RoutineScheduler::~RoutineScheduler() {
  clear();
  // A scheduler created later may have taken over the pointer, and it must keep it.
  if (g_scheduler == this) g_scheduler = nullptr;
}

void RoutineScheduler::setClock(const detail::RoutineClock& clock) { g_clock = clock; }

// Takes the frame over from the Routine. The result is a null handle if the routine already
// finished or was stopped during this first run.
RoutineHandle RoutineScheduler::start(Routine routine, Ref<Component> owner, SlotId ownerObject) {
  Routine::Handle handle = routine.release();
  if (!handle) return {};
  const RoutineHandle id{nextId_++};
  entries_.push_back({handle, id, owner, ownerObject});
  step(entries_.back());
  return running(id) ? id : RoutineHandle{};
}

void RoutineScheduler::step(Entry& entry) {
  // The entry may move while the routine runs (it can start others), so work on copies.
  const Routine::Handle handle = entry.handle;
  const RoutineHandle id = entry.id;
  ++resuming_;
  // Must precede resume(), because the body stores its next wait in the same place.
  handle.promise().wait = {};
  handle.resume();
  --resuming_;
  if (handle.done()) {
    // Looked up by id, since the vector may have reallocated during the resume.
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id; });
    if (it != entries_.end()) it->stopped = true;
  }
  if (resuming_ == 0) sweep();
}

// A routine that stops itself runs on to its next suspension; only then can its frame be freed. A
// null handle matches nothing, as ids start at 1.
void RoutineScheduler::stop(RoutineHandle handle) {
  for (auto& e : entries_)
    if (e.id == handle) e.stopped = true;
  if (resuming_ == 0) sweep();
}

void RoutineScheduler::stopOwnedBy(Ref<Component> owner) {
  for (auto& e : entries_)
    if (e.owner == owner) e.stopped = true;
  if (resuming_ == 0) sweep();
}

void RoutineScheduler::stopOnObject(SlotId object) {
  for (auto& e : entries_)
    if (e.object == object) e.stopped = true;
  if (resuming_ == 0) sweep();
}

bool RoutineScheduler::running(RoutineHandle handle) const {
  if (!handle) return false;
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == handle && !e.stopped; });
}

bool RoutineScheduler::ready(const Entry& entry, bool fixedPhase) const {
  if (entry.stopped || !entry.owner) return false;
  const Wait& wait = entry.handle.promise().wait;
  // Returns before the frame check, so a routine can pass several fixed steps within one frame.
  if (fixedPhase) return wait.kind == WaitKind::FixedStep;
  // A wait begun in frame 10 can end in frame 11 at the earliest, even waitSeconds(0).
  if (g_clock.frame <= wait.frame) return false;  // nothing resumes in the frame it began waiting
  switch (wait.kind) {
    case WaitKind::None:
    case WaitKind::NextFrame: return true;
    case WaitKind::GameSeconds: return g_clock.gameTime >= wait.until;
    case WaitKind::RealSeconds: return g_clock.realTime >= wait.until;
    case WaitKind::Until: return !wait.condition || wait.condition();
    case WaitKind::FixedStep: return false;
    case WaitKind::Async: return !wait.operation || wait.operation->isDone();
    // A routine that ended earlier in this pass already counts as not running, so one waiting on
    // it further down the list can resume in the same pass.
    case WaitKind::OtherRoutine: return !running(wait.other);
  }
  return false;
}

void RoutineScheduler::resume(bool fixedPhase) {
  // Routines started while resuming wait for the next pass.
  const size_t count = entries_.size();
  // Keeps the nested step() calls from sweeping, which would shift the entries under the index.
  ++resuming_;
  for (size_t i = 0; i < count && i < entries_.size(); ++i) {
    if (!ready(entries_[i], fixedPhase)) continue;
    step(entries_[i]);
  }
  --resuming_;
  if (resuming_ == 0) sweep();
}

void RoutineScheduler::sweep() {
  for (auto& e : entries_)
    if (!e.stopped && !e.owner) e.stopped = true;  // owner destroyed
  // Stable, so the survivors keep resuming in the order they were started.
  auto dead = std::stable_partition(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; });
  std::vector<Routine::Handle> frames;
  for (auto it = dead; it != entries_.end(); ++it) frames.push_back(it->handle);
  entries_.erase(dead, entries_.end());
  // Destroying a frame runs the destructors of its locals, which may call back into the scheduler.
  // The entries are already gone by then, so no frame is destroyed twice.
  for (Routine::Handle h : frames) h.destroy();
}

void RoutineScheduler::clear() {
  for (auto& e : entries_) e.stopped = true;
  if (resuming_ == 0) sweep();
}

}  // namespace engine
