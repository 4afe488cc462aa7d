/*
 * Keeps a list of callbacks for each event id and runs that list when the event is posted. The
 * current dispatcher is held in s_instance and created on demand by Instance, which the extension
 * functions go through. Callbacks whose owner is gone are erased at the next registration or post
 * of the same event, so owners need not remove them.
 */
#include "core/EventDispatcher.h"

#include "engine/log/log.h"
#include "engine/scene/engine.h"

#include <algorithm>
#include <utility>

namespace {

// One counter serves every event, so an id is not handed out again after its listener is removed.
uint64_t g_nextListenerId = 1;

int32_t Key(EventID eventID) { return static_cast<int32_t>(eventID); }

}  // namespace

EventDispatcher& EventDispatcher::Instance() {
  // The reference is empty before first use and after the current dispatcher is destroyed; either
  // way a new one is created below.
  if (EventDispatcher* current = s_instance.get()) return *current;
  engine::GameObject& holder = engine::GameObject::create("Singleton - EventDispatcher");
  EventDispatcher& dispatcher = holder.addComponent<EventDispatcher>();
  // Its awake waits while a scene is being built; it is current from now on all the same.
  s_instance = &dispatcher;
  return dispatcher;
}

bool EventDispatcher::HasInstance() { return static_cast<bool>(s_instance); }

void EventDispatcher::awake() {
  // A dispatcher made by Instance may already be current when it wakes; comparing with this keeps
  // it from destroying itself as a duplicate.
  if (const EventDispatcher* current = s_instance.get(); current && current != this) {
    engine::log::info("An instance of EventDispatcher already exist : {} So destroy this instance : {}",
                      current->name(), name());
    engine::destroy(gameObject());
    return;
  }
  s_instance = this;
}

void EventDispatcher::onDestroy() {
  // A duplicate destroyed by awake must not clear the reference to the dispatcher that stays
  // current.
  if (s_instance != engine::Ref<EventDispatcher>(this)) return;
  ClearAllListener();
  s_instance = nullptr;
}

EventDispatcher::ListenerId EventDispatcher::RegisterListener(EventID eventID, Callback callback) {
  return Add(eventID, {.callback = std::move(callback)});
}

EventDispatcher::ListenerId EventDispatcher::RegisterListener(EventID eventID, engine::Component& owner,
                                                              Callback callback) {
  return Add(eventID, {.callback = std::move(callback), .hasOwner = true, .owner = &owner});
}

EventDispatcher::ListenerId EventDispatcher::Add(EventID eventID, Listener listener) {
  // The first registration for an event creates its list here.
  std::vector<Listener>& list = _listeners.value[Key(eventID)];
  // The callbacks of destroyed owners go here too, so a list never grows with them.
  std::erase_if(list, [](const Listener& entry) { return entry.OwnerGone(); });
  listener.id = ListenerId{g_nextListenerId++};
  list.push_back(std::move(listener));
  return list.back().id;
}

void EventDispatcher::PostEvent(EventID eventID, const std::any& param) {
  auto& listeners = _listeners.value;
  const auto entry = listeners.find(Key(eventID));
  if (entry == listeners.end()) {
    engine::log::info("No listeners for this event : {}", EventName(eventID));
    return;
  }
  std::erase_if(entry->second, [](const Listener& listener) { return listener.OwnerGone(); });
  if (entry->second.empty()) {
    engine::log::info("PostEvent {}but no listener remain, Remove this key", EventName(eventID));
    // With its key gone, the next post of this event ends at the lookup above.
    listeners.erase(entry);
    return;
  }
  // A copy, so callbacks may register, remove or clear while the post walks it.
  const std::vector<Listener> callbacks = entry->second;
  // Owners are checked again before each call, since an earlier callback may have destroyed one.
  // Because this is the copy, a listener removed during the post is still called, and one added
  // during it waits for the next post.
  for (const Listener& listener : callbacks)
    if (!listener.OwnerGone()) listener.callback(param);
}

void EventDispatcher::RemoveListener(EventID eventID, ListenerId listener) {
  const auto entry = _listeners.value.find(Key(eventID));
  if (entry == _listeners.value.end()) {
    engine::log::info("RemoveListener, not found key : {}", EventName(eventID));
    return;
  }
  std::vector<Listener>& list = entry->second;
  const auto last = std::find_if(list.rbegin(), list.rend(), [&](const Listener& e) { return e.id == listener; });
  // A reverse iterator's base lies one element further on, so it is advanced first: for a match at
  // index 1, last.base() is index 2 and next(last).base() is index 1. An unknown id changes
  // nothing.
  if (last != list.rend()) list.erase(std::next(last).base());
}

void EventDispatcher::ClearAllListener() { _listeners.value.clear(); }

namespace EventDispatcherExtension {

EventDispatcher::ListenerId RegisterListener(engine::Component& listener, EventID eventID,
                                             EventDispatcher::Callback callback) {
  // The component becomes the listener's owner, which ties the callback to its lifetime; the post
  // and remove helpers below ignore theirs.
  return EventDispatcher::Instance().RegisterListener(eventID, listener, std::move(callback));
}

void PostEvent(engine::Component&, EventID eventID, const std::any& param) {
  EventDispatcher::Instance().PostEvent(eventID, param);
}

void PostEvent(engine::Component&, EventID eventID) { EventDispatcher::Instance().PostEvent(eventID); }

void RemoveListener(engine::Component&, EventID eventID, EventDispatcher::ListenerId id) {
  EventDispatcher::Instance().RemoveListener(eventID, id);
}

}  // namespace EventDispatcherExtension
