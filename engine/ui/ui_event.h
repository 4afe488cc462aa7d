// A UI event (a click, a toggle's new value) with two tiers of listeners: persistent ones from the
// object's recipe and runtime ones added by code while the game runs.
#pragma once

#include "engine/log/log.h"
#include "engine/scene/component.h"

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// Persistent listeners are copied with templates, kept by removeAllListeners, and bound to their
// target through a handle that a template copy remaps to the copy's own component. Runtime
// listeners are not copied, and removeAllListeners clears them.
template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;
  using TargetCall = std::function<void(Component&, Args...)>;

  UiEvent() = default;
  UiEvent(const UiEvent& other) : persistent_(other.persistent_) {}
  UiEvent& operator=(const UiEvent& other) {
    persistent_ = other.persistent_;
    runtime_.clear();
    return *this;
  }

  // A method of a component, called on whatever that handle points at after a copy.
  template <class T>
  void addPersistentListener(T& target, void (T::*method)(Args...)) {
    addPersistentListener(Ref<Component>(&target),
                          [method](Component& c, Args... args) { (static_cast<T&>(c).*method)(args...); });
  }
  void addPersistentListener(Ref<Component> target, TargetCall call) {
    persistent_.push_back({target, true, std::move(call), {}});
  }
  // A call that reaches no scene object (load a scene, open a link).
  void addPersistentListener(Listener call) { persistent_.push_back({{}, false, {}, std::move(call)}); }

  // Returns an id for removeListener.
  int addListener(Listener call) {
    runtime_.push_back({nextId_, std::move(call)});
    return nextId_++;
  }
  void removeListener(int id) {
    std::erase_if(runtime_, [id](const auto& entry) { return entry.first == id; });
  }
  // Runtime listeners only: the recipe's persistent ones stay.
  void removeAllListeners() { runtime_.clear(); }
  size_t persistentListenerCount() const { return persistent_.size(); }
  size_t listenerCount() const { return runtime_.size(); }

  // Persistent listeners first, then runtime ones in the order added. Listeners may add or remove
  // listeners; that takes effect from the next invoke.
  void invoke(Args... args) const {
    const std::vector<Persistent> persistent = persistent_;
    const std::vector<std::pair<int, Listener>> runtime = runtime_;
    for (const Persistent& p : persistent) {
      if (!p.targeted) {
        p.free(args...);
      } else if (Component* target = p.target.get()) {
        p.call(*target, args...);
      } else {
        log::warn("A UI listener's target component was destroyed; remove the listener when its target goes");
      }
    }
    for (const auto& [id, call] : runtime) call(args...);
  }

  // For the owning component's visitRefs, so a copied template's listeners call the copies.
  void visitRefs(RefVisitor& v) {
    for (Persistent& p : persistent_)
      if (p.targeted) v(p.target);
  }

 private:
  struct Persistent {
    Ref<Component> target;
    bool targeted = false;
    TargetCall call;
    Listener free;
  };
  std::vector<Persistent> persistent_;
  std::vector<std::pair<int, Listener>> runtime_;
  int nextId_ = 1;
};

}  // namespace engine
