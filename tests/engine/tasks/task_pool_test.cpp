// Worker threads must survive anything a task does, and shutting the pool down must not lose
// queued work (a queued request's callback is a promise to its caller).
#include "engine/tasks/task_pool.h"

#include "engine/log/log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace engine {
namespace {

TEST(TaskPool, ThrowingTasksAreLoggedByLabelAndThePoolKeepsWorking) {
  log::Capture capture;
  std::atomic<int> done{0};
  {
    TaskPool pool(2);
    for (int i = 0; i < 10; ++i) {
      pool.run([] { throw std::runtime_error("disk full"); }, "save snapshot");
      pool.run([] { throw 7; }, "odd thrower");
      pool.run([&] { ++done; });
    }
  }  // joining makes the capture safe to read
  EXPECT_EQ(done, 10) << "tasks queued behind throwing ones must still run";
  EXPECT_TRUE(capture.contains("'save snapshot' threw: disk full", log::Level::Error));
  EXPECT_TRUE(capture.contains("'odd thrower' threw a non-standard exception", log::Level::Error));
}

TEST(TaskPool, DestructorFinishesEveryQueuedTask) {
  std::atomic<int> done{0};
  {
    TaskPool pool(1);
    // The first task holds the only worker so the rest are still queued when the pool goes.
    pool.run([] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); });
    for (int i = 0; i < 100; ++i) pool.run([&] { ++done; });
  }
  EXPECT_EQ(done, 100);
}

// Two tasks that each wait for the other only finish if they run at the same time.
TEST(TaskPool, WorkersRunTasksConcurrently) {
  std::atomic<int> arrived{0};
  std::atomic<int> metPartner{0};
  {
    TaskPool pool(2);
    for (int i = 0; i < 2; ++i) {
      pool.run([&] {
        ++arrived;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (arrived < 2 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
        if (arrived == 2) ++metPartner;
      });
    }
  }
  EXPECT_EQ(metPartner, 2);
}

TEST(TaskPool, SharedPoolIsOneSmallPool) {
  TaskPool& pool = TaskPool::shared();
  EXPECT_EQ(&pool, &TaskPool::shared());
  EXPECT_GE(pool.workerCount(), 2u);
  EXPECT_LE(pool.workerCount(), 4u);
}

}  // namespace
}  // namespace engine
