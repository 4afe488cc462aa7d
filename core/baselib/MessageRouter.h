// The typed message bus: handlers register for one message type and a raised message reaches
// the handlers of its exact run-time type, in registration order. Main thread only, no locking.
#pragma once

#include "core/baselib/IMultiSceneSingleton.h"
#include "core/baselib/TypeName.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

class MessageRouter : public IMultiSceneSingleton {
 public:
  // Type-erased handler; identity is the handler object itself, never its owner or function.
  class HandlerBase {
   public:
    virtual ~HandlerBase() = default;
    virtual void Invoke(const void* message) const = 0;
    // The object that owns the handler, only as an identity (never dereferenced); null for none.
    const void* Target() const { return target_; }

   protected:
    explicit HandlerBase(const void* target) : target_(target) {}

   private:
    const void* target_;
  };

  template <class T>
  class Handler final : public HandlerBase {
   public:
    Handler(std::function<void(const T&)> call, const void* target) : HandlerBase(target), call_(std::move(call)) {}
    void Invoke(const void* message) const override { call_(*static_cast<const T*>(message)); }

   private:
    std::function<void(const T&)> call_;
  };

  // What AddHandler and RemoveHandler take: keep it to remove the handler later.
  template <class T>
  using HandlerPtr = std::shared_ptr<const Handler<T>>;

  template <class T>
  static HandlerPtr<T> MakeHandler(std::function<void(const T&)> call, const void* target = nullptr) {
    return std::make_shared<const Handler<T>>(std::move(call), target);
  }

  struct MessageHandler {
    const void* Target = nullptr;
    std::shared_ptr<const HandlerBase> Delegate;
  };

  // Registers at once, also during a raise; a handler is registered at most once per type.
  template <class T>
  void AddHandler(const HandlerPtr<T>& handler) {
    AddErased(typeid(T), handler);
  }
  // During a raise the removal waits until a raise completes; otherwise it is immediate.
  template <class T>
  void RemoveHandler(const HandlerPtr<T>& handler) {
    RemoveErased(typeid(T), handler);
  }

  // Calls the handlers of the message's exact run-time type (handlers of a base type are not
  // called). Never throws: a failing handler, or the list changing under the walk, ends the raise
  // with the error "Exception while raising message <text>: <why>" in the log.
  template <class T>
  void RaiseMessage(const T& msg) {
    const void* object = &msg;
    if constexpr (std::is_polymorphic_v<T>) object = dynamic_cast<const void*>(&msg);
    RaiseErased(typeid(msg), object, [&msg] { return TextOf(msg); });
  }

  // Drops every handler of every type.
  void Reset();

  engine::Routine HandleNewSceneLoaded() override;

 private:
  struct HandlerList {
    std::vector<MessageHandler> entries;
    uint64_t version = 0;  // grows with every change, so a walk notices a change under it
  };
  struct PendingRemoval {
    std::type_index type;
    std::shared_ptr<const HandlerBase> handler;
  };

  // The message's own text form when it has one (a ToString() member), else its type name.
  template <class T>
  static std::string TextOf(const T& msg) {
    if constexpr (requires {
                    { msg.ToString() } -> std::convertible_to<std::string>;
                  }) {
      return msg.ToString();
    } else {
      return TypeNameOf(typeid(msg));
    }
  }

  void AddErased(std::type_index type, std::shared_ptr<const HandlerBase> handler);
  void RemoveErased(std::type_index type, const std::shared_ptr<const HandlerBase>& handler);
  void RaiseErased(std::type_index type, const void* msg, const std::function<std::string()>& text);
  void RaiseOrThrow(std::type_index type, const void* msg);
  static void RemoveNow(HandlerList& list, const std::shared_ptr<const HandlerBase>& handler);

  // Lists are shared so that a walk keeps its list alive when a handler resets the router.
  std::map<std::type_index, std::shared_ptr<HandlerList>> handlers;
  std::vector<PendingRemoval> pendingRemovals;
  bool isRaisingMessage = false;
};
