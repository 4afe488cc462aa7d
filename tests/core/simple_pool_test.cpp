// The object pool: clone names numbered per template, reuse of returned clones, despawns of
// foreign or already inactive objects, destroyed clones skipped, preloading and clearing.
#include "core/SimplePool.h"
#include "engine/log/log.h"
#include "engine/scene/engine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs the pool's static functions against a fresh engine for each test, which the fixture gives
// one template object. Tests spawn clones of it, hand them back, then read queue lengths and clone
// names to tell a reused clone from a new one. The pools belong to no engine, so they are emptied
// after each test. The empty component is there for the spawn form that takes a component.
class Coin : public engine::Behaviour<Coin> {};

class Pools : public ::testing::Test {
 protected:
  void SetUp() override {
    coin = &engine.createObject("Coin");
    coin->addComponent<Coin>();
  }
  // Runs before the fixture's engine is destroyed; otherwise queued clones and name counters would
  // carry over into the next test.
  void TearDown() override { SimplePool::ClearPool(); }
  void frames(int count) {
    for (int i = 0; i < count; ++i) engine.frame(1.f / 60);
  }
  engine::GameObject& spawn() { return *SimplePool::Spawn(*coin); }
  engine::Engine engine;
  engine::GameObject* coin = nullptr;
};

TEST_F(Pools, ClonesAreNumberedPerTemplateAndReturnedOnesAreReused) {
  engine::GameObject& first = spawn();
  engine::GameObject& second = spawn();
  EXPECT_EQ(first.name(), "Coin (1)");
  EXPECT_EQ(second.name(), "Coin (2)");
  engine::GameObject& gem = *SimplePool::Spawn(engine.createObject("Gem"));
  EXPECT_EQ(gem.name(), "Gem (1)");

  engine::GameObject& holder = engine.createObject("Holder");
  // Moved after spawning, so the parent check below can tell a kept parent from a default one.
  first.transform().setParent(&holder);
  SimplePool::Despawn(first);
  EXPECT_FALSE(first.activeSelf());
  EXPECT_EQ(SimplePool::GetStackCount(coin), 1);
  engine::GameObject* again = SimplePool::Spawn(*coin, {3, 4, 0}, 90);
  ASSERT_EQ(again, &first);
  EXPECT_TRUE(again->activeSelf());
  EXPECT_EQ(again->transform().position(), (engine::Vec3{3, 4, 0}));
  EXPECT_FLOAT_EQ(again->transform().rotation(), 90);
  EXPECT_EQ(again->transform().parent(), &holder);  // a reused clone keeps where it was put

  // The component form shares the object's pool.
  Coin* third = SimplePool::Spawn(*coin->getComponent<Coin>());
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->name(), "Coin (3)");
}

TEST_F(Pools, DespawnQueuesActiveClonesOnceAndDestroysForeignObjects) {
  engine::GameObject& clone = spawn();
  int actions = 0;
  SimplePool::Despawn(clone, [&] { ++actions; });
  // The clone is inactive by now: its action still runs, but it isn't queued again, so two calls
  // give two actions and one entry.
  SimplePool::Despawn(clone, [&] { ++actions; });
  EXPECT_EQ(actions, 2);
  EXPECT_EQ(SimplePool::GetStackCount(coin), 1);

  // Switched off by other code: never queued, so never handed out again.
  engine::GameObject& other = spawn();
  ASSERT_EQ(&other, &clone);
  engine::GameObject& offByHand = spawn();
  offByHand.setActive(false);
  SimplePool::Despawn(offByHand);
  EXPECT_EQ(SimplePool::GetStackCount(coin), 0);
  // The queue is empty, so a new clone is made; numbers 1 and 2 went to clone and offByHand.
  EXPECT_EQ(spawn().name(), "Coin (3)");

  engine::log::Capture capture;
  engine::GameObject& stranger = engine.createObject("Stranger");
  const engine::Ref<engine::GameObject> strangerRef(&stranger);
  SimplePool::Despawn(stranger, [&] { ++actions; });
  EXPECT_TRUE(capture.contains("Object 'Stranger' wasn't spawned from a pool. Destroying it instead.",
                               engine::log::Level::Info));
  EXPECT_EQ(actions, 2);
  frames(1);
  EXPECT_FALSE(strangerRef);
}

TEST_F(Pools, DestroyedClonesAreSkipped) {
  // The template must outlive the scene change below, since the pool is still asked for by it
  // afterwards.
  engine::dontDestroyOnLoad(*coin);
  engine::GameObject& destroyed = spawn();
  engine::GameObject& dying = spawn();
  engine::GameObject& kept = spawn();
  for (engine::GameObject* clone : {&destroyed, &dying, &kept}) SimplePool::Despawn(*clone);
  engine::destroy(destroyed);
  frames(1);
  engine::destroy(dying);  // still there until the frame ends
  // Three were queued: one is gone and one is marked for destruction, so only kept counts.
  EXPECT_EQ(SimplePool::GetStackCount(coin), 1);
  EXPECT_EQ(&spawn(), &kept);

  // Clones at the scene root go with their scene; the pool outlives it.
  SimplePool::Despawn(kept);
  engine::SceneManager::registerScene("PoolNextScene", [] {});
  engine.scenes().loadScene("PoolNextScene");
  frames(1);
  EXPECT_EQ(SimplePool::GetStackCount(coin), 0);
  // Numbering goes on after 1 to 3 although those clones are gone.
  EXPECT_EQ(spawn().name(), "Coin (4)");
}

TEST_F(Pools, PreloadFillsTheQueueAndClearingForgetsEveryPool) {
  EXPECT_EQ(SimplePool::GetStackCount(coin), 0);
  EXPECT_TRUE(SimplePool::Preload(*coin, 0).empty());
  SimplePool::Despawn(spawn());
  engine::GameObject& shelf = engine.createObject("Shelf");
  // Uses the waiting clone and makes two more, then leaves all three queued. A given parent
  // applies to the reused clone too, as the child count below shows.
  const auto preloaded = SimplePool::Preload(*coin, 3, &shelf);
  ASSERT_EQ(preloaded.size(), 3u);
  EXPECT_EQ(preloaded[0]->name(), "Coin (1)");  // the one waiting is used first
  EXPECT_EQ(preloaded[2]->name(), "Coin (3)");
  EXPECT_EQ(preloaded[2]->transform().parent(), &shelf);
  EXPECT_EQ(SimplePool::GetStackCount(coin), 3);

  SimplePool::PoolPreLoad(*coin, 2, &shelf);
  EXPECT_EQ(SimplePool::GetStackCount(coin), 5);
  EXPECT_EQ(shelf.transform().childCount(), 5);

  SimplePool::ClearPool();
  EXPECT_EQ(SimplePool::GetStackCount(coin), 0);
  engine::log::Capture capture;
  // Clearing forgets the clones but doesn't destroy them, so this one now counts as foreign.
  SimplePool::Despawn(*preloaded[0]);
  EXPECT_TRUE(capture.contains("Object 'Coin (1)' wasn't spawned from a pool. Destroying it instead."));
  EXPECT_EQ(spawn().name(), "Coin (1)");
}

}  // namespace
