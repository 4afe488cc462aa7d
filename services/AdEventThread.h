// Ad SDK events may arrive on any thread, but the handlers change the time scale, run the game's
// actions and write the preferences: an event from another thread is posted to the main thread,
// one already there runs at once (so the SDK's order is kept either way).
#pragma once

#include "engine/tasks/main_thread.h"

#include <atomic>
#include <functional>
#include <thread>
#include <type_traits>
#include <utility>

class AdEventThread {
 public:
  AdEventThread() = delete;

  // The calling thread becomes the one the handlers run on; the ads manager calls it when it wakes.
  static void BindToThisThread() { MainId().store(std::this_thread::get_id()); }
  static bool OnMainThread() { return std::this_thread::get_id() == MainId().load(); }

  // Wrap<Args...>(callable): a handler taking Args... for an SDK's event list.
  template <class... Args, class Handler>
  static std::function<void(Args...)> Wrap(Handler handler) {
    return [handler = std::move(handler)](Args... args) {
      if (OnMainThread()) {
        handler(args...);
        return;
      }
      // Copies of the arguments: the SDK's own may be gone by the time the main thread runs this.
      engine::MainThread::post([handler, ... copies = std::decay_t<Args>(args)] { handler(copies...); });
    };
  }

 private:
  static std::atomic<std::thread::id>& MainId() {
    static std::atomic<std::thread::id> id{std::this_thread::get_id()};
    return id;
  }
};
