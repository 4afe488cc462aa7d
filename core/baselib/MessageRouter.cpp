// Raising walks a shared handler list by index and checks its version after every handler, so
// a list changed under the walk ends the raise as a logged failure instead of undefined behaviour.
#include "core/baselib/MessageRouter.h"

#include "engine/log/log.h"

#include <algorithm>
#include <stdexcept>

// Keeps one handler list per message type and passes a raised message along the list of its type.
// RaiseErased turns whatever RaiseOrThrow throws into a log line, and RaiseOrThrow sets
// isRaisingMessage for its walk. While that flag is set RemoveErased only queues, and the queue is
// worked off through RemoveNow after a completed walk. Adding is not deferred: it edits the list
// at once and so ends a walk in progress.
void MessageRouter::AddErased(std::type_index type, std::shared_ptr<const HandlerBase> handler) {
  auto& list = handlers[type];
  if (!list) list = std::make_shared<HandlerList>();
  const bool present = std::any_of(list->entries.begin(), list->entries.end(),
                                   [&](const MessageHandler& entry) { return entry.Delegate == handler; });
  if (present) return;
  // Braces evaluate left to right, so Target() is read before handler is moved from.
  list->entries.push_back(MessageHandler{handler->Target(), std::move(handler)});
  ++list->version;
}

void MessageRouter::RemoveErased(std::type_index type, const std::shared_ptr<const HandlerBase>& handler) {
  const auto it = handlers.find(type);
  if (it == handlers.end()) return;
  HandlerList& list = *it->second;
  const bool present = std::any_of(list.entries.begin(), list.entries.end(),
                                   [&](const MessageHandler& entry) { return entry.Delegate == handler; });
  if (!present) return;
  if (isRaisingMessage) {
    // Queuing leaves the version alone, so the walk goes on and may still call this handler.
    pendingRemovals.push_back(PendingRemoval{type, handler});
  } else {
    RemoveNow(list, handler);
  }
}

void MessageRouter::RemoveNow(HandlerList& list, const std::shared_ptr<const HandlerBase>& handler) {
  const auto entry = std::find_if(list.entries.begin(), list.entries.end(),
                                  [&](const MessageHandler& e) { return e.Delegate == handler; });
  // A handler removed twice during one raise is queued twice; the second pass finds nothing here.
  if (entry == list.entries.end()) return;
  list.entries.erase(entry);
  ++list.version;
}

void MessageRouter::RaiseErased(std::type_index type, const void* msg, const std::function<std::string()>& text) {
  try {
    RaiseOrThrow(type, msg);
  } catch (const std::exception& failure) {
    engine::log::error("Exception while raising message {}: {}", text(), failure.what());
  } catch (...) {
    engine::log::error("Exception while raising message {}: {}", text(), "an exception of unknown type");
  }
}

void MessageRouter::RaiseOrThrow(std::type_index type, const void* msg) {
  const auto it = handlers.find(type);
  if (it == handlers.end()) return;
  const std::shared_ptr<HandlerList> list = it->second;
  {
    isRaisingMessage = true;
    // A destructor clears the flag even when a handler throws.
    struct ClearFlag {
      bool& flag;
      ~ClearFlag() { flag = false; }
    } clear{isRaisingMessage};
    const uint64_t version = list->version;
    for (size_t i = 0; i < list->entries.size(); ++i) {
      // Copied, because a handler that adds another can reallocate entries while it runs.
      const std::shared_ptr<const HandlerBase> handler = list->entries[i].Delegate;
      handler->Invoke(msg);
      if (list->version != version) {
        throw std::runtime_error("the handler list of this message changed while it was being raised");
      }
    }
  }
  for (const PendingRemoval& removal : pendingRemovals) {
    const auto target = handlers.find(removal.type);
    if (target != handlers.end()) RemoveNow(*target->second, removal.handler);
  }
  pendingRemovals.clear();
}

// Versions stay untouched, so a raise in progress finishes its walk over the old list.
void MessageRouter::Reset() { handlers.clear(); }

engine::Routine MessageRouter::HandleNewSceneLoaded() { co_await engine::nextFrame(); }
