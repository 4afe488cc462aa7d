// A mutex-guarded queue; drain() takes the whole queue in one swap so items run without the lock held
// and may post freely.
#include "engine/tasks/main_thread.h"

#include "engine/log/log.h"

#include <deque>
#include <exception>
#include <mutex>
#include <utility>

namespace engine {
namespace {

struct Queue {
  std::mutex mutex;
  std::deque<std::function<void()>> items;
};

Queue& queue() {
  static Queue instance;
  return instance;
}

}  // namespace

void MainThread::post(std::function<void()> item) {
  Queue& q = queue();
  std::lock_guard lock(q.mutex);
  q.items.push_back(std::move(item));
}

void MainThread::drain() {
  std::deque<std::function<void()>> batch;
  {
    Queue& q = queue();
    std::lock_guard lock(q.mutex);
    batch.swap(q.items);
  }
  for (auto& item : batch) {
    try {
      item();
    } catch (const std::exception& e) {
      log::error("Main-thread item threw: {}; the item is dropped and the frame carries on", e.what());
    } catch (...) {
      log::error("Main-thread item threw a non-standard exception; the item is dropped and the frame carries on");
    }
  }
}

size_t MainThread::pendingCount() {
  Queue& q = queue();
  std::lock_guard lock(q.mutex);
  return q.items.size();
}

void MainThread::clear() {
  std::deque<std::function<void()>> dropped;
  {
    Queue& q = queue();
    std::lock_guard lock(q.mutex);
    dropped.swap(q.items);
  }
  // The items' captures are destroyed here, outside the lock, in case a destructor posts.
}

}  // namespace engine
