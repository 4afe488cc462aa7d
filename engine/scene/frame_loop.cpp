// One frame, always in this order: input, scene activation and starts, fixed steps, render, update
// with routines, delayed calls, timers and tweens, late update, then the frame's destroys. The
// render overlaps the physics of the frame's last fixed step: the world steps on a worker while the
// frame is drawn from the poses of the step before, and its contacts are delivered after. So the
// picture shows the world as the previous frame's update left it.
#include "engine/scene/engine.h"

#include "engine/input/input.h"
#include "engine/scene/internal/frame_clock.h"
#include "engine/tasks/main_thread.h"

#include <algorithm>

namespace engine {

void Engine::runPendingStarts() {
  while (!pendingStarts_.empty()) {
    std::vector<Ref<Component>> starts = std::move(pendingStarts_);
    pendingStarts_.clear();
    for (Ref<Component>& ref : starts) {
      Component* c = ref.get();
      if (!c || c->started_ || !c->live_) continue;  // a disabled one is queued again by its onEnable
      c->started_ = true;
      c->start();
    }
  }
}

void Engine::runPhase(std::vector<SlotId>& list, void (Component::*callback)()) {
  // Components added during the phase join next frame.
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = detail::lookUp(componentSlots_, list[i]);
    if (c && c->live_ && c->started_) (c->*callback)();
  }
}

void Engine::runDelayedCalls() {
  if (!delayedCalls_.empty()) {
    std::vector<DelayedCall> due;
    std::erase_if(delayedCalls_, [&](DelayedCall& call) {
      if (call.dueTime > time_.time) return false;
      due.push_back(std::move(call));
      return true;
    });
    std::stable_sort(due.begin(), due.end(),
                     [](const DelayedCall& a, const DelayedCall& b) { return a.dueTime < b.dueTime; });
    for (DelayedCall& call : due) {
      Component* c = call.component.get();
      if (!c || !c->invokables_) continue;
      auto it = c->invokables_->find(call.name);
      if (it != c->invokables_->end()) it->second();
    }
  }
  if (!delayedDestroys_.empty()) {
    std::vector<Ref<GameObject>> due;
    std::erase_if(delayedDestroys_, [&](DelayedDestroy& d) {
      if (d.dueTime > time_.time) return false;
      due.push_back(d.object);
      return true;
    });
    for (Ref<GameObject>& ref : due)
      if (GameObject* o = ref.get()) destroy(*o);
  }
}

void Engine::frame(float realSeconds) {
  TimeState& t = time_;
  t.unscaledDeltaTime = std::min(std::max(realSeconds, 0.f), t.maximumDeltaTime);
  t.deltaTime = t.unscaledDeltaTime * t.timeScale;
  t.time += t.deltaTime;
  t.unscaledTime += t.unscaledDeltaTime;
  t.realtimeSinceStartup += std::max(realSeconds, 0.f);
  ++t.frameCount;
  detail::publishFrameStart(t.realtimeSinceStartup, std::max(realSeconds, 0.f));
  auto syncClock = [&] { routines_.setClock({t.frameCount, t.time, t.realtimeSinceStartup}); };
  syncClock();

  // 1. Input, then what workers and services handed back.
  for (EngineSystem* s : systems_) s->pollInput();
  Input::beginFrame();
  for (EngineSystem* s : systems_) s->beginFrame();
  MainThread::drain();

  // 2. Scene activation and starts.
  scenes_->processPending();
  runPendingStarts();

  // 3. Fixed steps (none while the time scale is 0), and the render.
  fixedAccumulator_ += t.deltaTime;
  const float step = t.fixedDeltaTime;
  auto stepDue = [&] { return step > 0 && fixedAccumulator_ + 1e-6 >= step; };
  bool rendered = false;
  while (stepDue()) {
    fixedAccumulator_ -= step;
    t.fixedTime += step;
    runPendingStarts();
    t.inFixedStep = true;
    runPhase(fixedUpdates_, &Component::fixedUpdate);
    if (stepDue()) {
      for (EngineSystem* s : systems_) s->physicsStep(step);
    } else {
      for (EngineSystem* s : systems_) s->startPhysicsStep(step);
      t.inFixedStep = false;
      render();
      rendered = true;
      t.inFixedStep = true;
      for (EngineSystem* s : systems_) s->finishPhysicsStep();
    }
    routines_.resume(true);
    t.inFixedStep = false;
  }
  if (!rendered) render();

  // 4. Update, routines, delayed calls, late update.
  runPendingStarts();
  runPhase(updates_, &Component::update);
  syncClock();
  routines_.resume(false);
  runDelayedCalls();
  timers_.tick(t.deltaTime, t.unscaledDeltaTime);
  tweens_.tick(t.deltaTime, t.unscaledDeltaTime);
  runPhase(lateUpdates_, &Component::lateUpdate);
  for (EngineSystem* s : systems_) s->endUpdate();

  // 5. The frame's destroys.
  sweepDestroyed();
}

void Engine::render() {
  for (EngineSystem* s : systems_) s->render();
}

}  // namespace engine
