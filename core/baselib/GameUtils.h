// Static shortcuts to the message router, which each call looks up afresh in the locator. With no
// router registered the call does nothing and logs how to fix that, instead of crashing.
#pragma once

#include "core/baselib/MessageRouter.h"
#include "core/baselib/ServiceFactory.h"
#include "engine/log/log.h"

#include <functional>
#include <memory>
#include <utility>

class GameUtils {
 public:
  // One subscription of AsObservable: Dispose removes its handler (again: nothing).
  template <class T>
  class Subscription {
   public:
    Subscription() = default;
    explicit Subscription(MessageRouter::HandlerPtr<T> handler) : handler_(std::move(handler)) {}
    void Dispose() {
      if (handler_) GameUtils::RemoveHandler<T>(std::exchange(handler_, nullptr));
    }

   private:
    MessageRouter::HandlerPtr<T> handler_;
  };

  // A sequence of the T messages raised on the router: each Subscribe adds one handler that
  // forwards every T to the subscriber until the subscription is disposed.
  template <class T>
  class Observable {
   public:
    Subscription<T> Subscribe(std::function<void(const T&)> onNext) const {
      auto handler = MessageRouter::MakeHandler<T>(std::move(onNext));
      GameUtils::AddHandler<T>(handler);
      return Subscription<T>(std::move(handler));
    }
  };

  template <class T>
  static void RaiseMessage(const T& msg) {
    if (auto router = Router()) router->RaiseMessage(msg);
  }
  template <class T>
  static void AddHandler(const MessageRouter::HandlerPtr<T>& handler) {
    if (auto router = Router()) router->AddHandler<T>(handler);
  }
  template <class T>
  static void RemoveHandler(const MessageRouter::HandlerPtr<T>& handler) {
    if (auto router = Router()) router->RemoveHandler<T>(handler);
  }
  template <class T>
  static Observable<T> AsObservable() {
    return {};
  }

 private:
  static std::shared_ptr<MessageRouter> Router() {
    auto router = ServiceFactory::Instance().Resolve<MessageRouter>();
    if (!router) {
      engine::log::error("No message router is registered; register MessageRouter with ServiceFactory at start-up");
    }
    return router;
  }
};
