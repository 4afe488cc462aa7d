// The scene-wide event bus: components register callbacks for an EventID, and posting that event
// with one optional argument calls each of them in registration order. The dispatcher belongs to
// the scene it was made in (first use makes one) and goes, with every callback, when that scene
// unloads; the next use makes a fresh, empty one. Main thread only.
#pragma once

#include "core/EventID.h"
#include "engine/scene/component.h"
#include "engine/scene/transient.h"

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class EventDispatcher : public engine::Behaviour<EventDispatcher> {
 public:
  // The post's argument: empty, or what the poster passed (the purchase layer passes a std::string).
  using Callback = std::function<void(const std::any& param)>;

  // Names one registration, for RemoveListener. Never reused within a run, so an id kept from a
  // dispatcher that is gone removes nothing from its successor.
  struct ListenerId {
    uint64_t value = 0;
    bool operator==(const ListenerId&) const = default;
  };

  // The current dispatcher; when there is none, a new one on an object "Singleton - EventDispatcher"
  // of the active scene (not kept across scene loads).
  static EventDispatcher& Instance();
  // A current dispatcher exists and has not been destroyed; makes none.
  static bool HasInstance();

  // Appends a callback to the event's list; one added twice runs twice per post. A callback given
  // with its owner is tied to it: once the owner is destroyed the callback is dropped, never called.
  ListenerId RegisterListener(EventID eventID, Callback callback);
  ListenerId RegisterListener(EventID eventID, engine::Component& owner, Callback callback);
  // Calls the event's callbacks with param, in registration order, from the list as it stood when
  // the post began (registrations and removals made meanwhile count from the next post). A callback
  // that throws ends the post and the exception reaches the poster. An event without callbacks
  // only logs (and an emptied list is forgotten).
  void PostEvent(EventID eventID, const std::any& param = {});
  // Removes that registration; the event's list stays, even when empty. An event never registered
  // only logs.
  void RemoveListener(EventID eventID, ListenerId listener);
  void ClearAllListener();

  // A second dispatcher, while one is current, destroys its own object.
  void awake() override;
  // The current dispatcher drops every callback and stops being current.
  void onDestroy() override;

 private:
  struct Listener {
    ListenerId id;
    Callback callback;
    bool hasOwner = false;
    engine::Ref<engine::Component> owner;

    bool OwnerGone() const { return hasOwner && !owner; }
  };

  ListenerId Add(EventID eventID, Listener listener);

  static inline engine::Ref<EventDispatcher> s_instance;
  // By event number, so members sharing a number share a list.
  engine::Transient<std::map<int32_t, std::vector<Listener>>> _listeners;
};

// The bus from any component without naming the dispatcher; each call goes through
// EventDispatcher::Instance(), so each may make the dispatcher. The component given is the
// owner of what it registers.
namespace EventDispatcherExtension {

EventDispatcher::ListenerId RegisterListener(engine::Component& listener, EventID eventID,
                                             EventDispatcher::Callback callback);
void PostEvent(engine::Component& sender, EventID eventID, const std::any& param);
void PostEvent(engine::Component& sender, EventID eventID);
void RemoveListener(engine::Component& listener, EventID eventID, EventDispatcher::ListenerId id);

}  // namespace EventDispatcherExtension
