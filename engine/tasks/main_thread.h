// The one door from worker threads back into game code: workers post work, the frame loop runs it.
// Game state is only ever touched on the main thread, so nothing else in the game needs locks.
#pragma once

#include <cstddef>
#include <functional>

namespace engine {

class MainThread {
 public:
  MainThread() = delete;

  // Any thread. The item runs on the main thread at a later drain(); it is owned by the queue until then.
  static void post(std::function<void()> item);

  // Main thread, once a frame. Runs, in post order, the items queued when the drain began; items posted
  // while draining wait for the next drain, so an item that re-posts itself cannot stall the frame.
  // An item that throws is logged as an error and the rest still run.
  static void drain();

  // Items waiting for a drain (not counting ones the current drain is running).
  static size_t pendingCount();

  // Drops every waiting item unrun, for engine shutdown and between tests.
  static void clear();
};

}  // namespace engine
