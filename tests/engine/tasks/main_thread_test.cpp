// The main-thread queue is the only hand-off from workers to game code: order, batching and
// failure isolation are what the game's callbacks rely on.
#include "engine/tasks/main_thread.h"

#include "engine/log/log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace engine {
namespace {

// The queue is reached through static calls, so it outlives each test. Clearing on both sides
// keeps an item left behind by one test from running in another, where the locals it captured by
// reference would be gone.
class MainThreadTest : public ::testing::Test {
 protected:
  void SetUp() override { MainThread::clear(); }
  void TearDown() override { MainThread::clear(); }
};

TEST_F(MainThreadTest, DrainRunsItemsInPostOrderAndEmptiesTheQueue) {
  std::vector<int> ran;
  // The loop counter is captured by value, so each item keeps its own number even though it runs
  // after the loop has ended.
  for (int i = 0; i < 5; ++i) MainThread::post([&ran, i] { ran.push_back(i); });
  EXPECT_EQ(MainThread::pendingCount(), 5u);
  EXPECT_TRUE(ran.empty()) << "posting must never run the item";

  MainThread::drain();
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(MainThread::pendingCount(), 0u);

  MainThread::drain();
  EXPECT_EQ(ran.size(), 5u) << "an item runs once";
}

TEST_F(MainThreadTest, ItemPostedWhileDrainingWaitsForTheNextDrain) {
  std::vector<std::string> ran;
  // The inner post happens while drain() is running. If drain() kept going until the queue was
  // empty, the third entry would already show after the first drain and an item that re-posts
  // itself could hold the main thread forever.
  MainThread::post([&] {
    ran.push_back("first");
    MainThread::post([&] { ran.push_back("posted while draining"); });
  });
  MainThread::post([&] { ran.push_back("second"); });

  MainThread::drain();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(MainThread::pendingCount(), 1u);

  MainThread::drain();
  EXPECT_EQ(ran.back(), "posted while draining");
}

TEST_F(MainThreadTest, ThrowingItemIsLoggedAndTheRestStillRun) {
  log::Capture capture;
  std::vector<int> ran;
  MainThread::post([&] { ran.push_back(1); });
  MainThread::post([] { throw std::runtime_error("score file is corrupt"); });
  // An int has no what() to log, so this item needs a different message from the runtime_error
  // before it. The last item shows that neither throw ends the drain.
  MainThread::post([] { throw 42; });
  MainThread::post([&] { ran.push_back(2); });

  MainThread::drain();
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_TRUE(capture.contains("score file is corrupt", log::Level::Error));
  EXPECT_TRUE(capture.contains("non-standard exception", log::Level::Error));
}

TEST_F(MainThreadTest, ClearDropsWaitingItemsUnrun) {
  bool ran = false;
  MainThread::post([&] { ran = true; });
  MainThread::clear();
  EXPECT_EQ(MainThread::pendingCount(), 0u);
  MainThread::drain();
  EXPECT_FALSE(ran);
}

// Workers post while the main thread keeps draining, as in a running game.
TEST_F(MainThreadTest, PostsFromManyThreadsEachArriveExactlyOnce) {
  constexpr int kThreads = 4;
  constexpr int kPostsEach = 2000;
  std::vector<int> seen(kThreads * kPostsEach, 0);  // touched only by drained items, on this thread
  std::atomic<int> finishedThreads{0};

  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t) {
    workers.emplace_back([&, t] {
      for (int i = 0; i < kPostsEach; ++i) {
        // Each worker owns its own block of ids: worker 3 with i = 1999 gives 7999, the last of
        // the 8000 slots.
        const int id = t * kPostsEach + i;
        MainThread::post([&seen, id] { ++seen[static_cast<size_t>(id)]; });
      }
      // Raised after the worker's last post, so once the loop below sees all four, every item has
      // been posted.
      ++finishedThreads;
    });
  }
  while (finishedThreads < kThreads) MainThread::drain();
  for (auto& worker : workers) worker.join();
  // Items posted after the loop's last drain had taken its batch may still be waiting, so one more
  // drain is needed before counting. A slot of 0 would be a lost item and 2 a repeated one.
  MainThread::drain();

  for (size_t id = 0; id < seen.size(); ++id) ASSERT_EQ(seen[id], 1) << "item " << id;
}

}  // namespace
}  // namespace engine
