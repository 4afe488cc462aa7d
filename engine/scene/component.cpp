/*
 * Passes a component's requests on to the current engine: enabling, routines and delayed calls by
 * name. Routines and delayed calls are filed under a Ref to the component, not a raw pointer.
 */
#include "engine/scene/component.h"

#include "engine/log/log.h"
#include "engine/scene/engine.h"

#include <algorithm>

namespace engine {

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Engine::current().refresh(*this);
}

Component::~Component() = default;

RoutineHandle Component::startRoutine(Routine routine) {
  // Tests only the object's state, so a disabled component on an active object can still start a
  // routine.
  if (!owner_->activeInHierarchy_) {
    log::error("Cannot start a routine on \"{}\": the object is inactive", owner_->name_);
    return {};
  }
  return Engine::current().routines_.start(std::move(routine), Ref<Component>(this), owner_->slot_);
}

void Component::stopRoutine(RoutineHandle routine) { Engine::current().routines_.stop(routine); }

void Component::stopAllRoutines() { Engine::current().routines_.stopOwnedBy(Ref<Component>(this)); }

void Component::registerInvokable(std::string name, std::function<void()> call) {
  if (!invokables_) invokables_ = std::make_unique<std::unordered_map<std::string, std::function<void()>>>();
  (*invokables_)[std::move(name)] = std::move(call);
}

// The name must be registered by now, not just by the due time. A negative delay counts as 0: -2
// asked at time 10 is due at 10.
void Component::invoke(std::string_view name, float delaySeconds) {
  if (!invokables_ || !invokables_->contains(std::string(name))) {
    log::error("\"{}\" has no operation named \"{}\" to invoke; register it first", owner_->name_, name);
    return;
  }
  Engine& e = Engine::current();
  e.delayedCalls_.push_back({Ref<Component>(this), std::string(name), e.time_.time + std::max(delaySeconds, 0.f)});
}

}  // namespace engine
