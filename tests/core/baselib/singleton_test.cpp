// Scene singletons: found or made and kept across loads, duplicates reported, gone for good
// once one is destroyed; plain singletons made once.
#include "core/baselib/Singleton.h"
#include "core/baselib/SingletonClass.h"
#include "engine/log/log.h"
#include "engine/scene/engine.h"

#include <gtest/gtest.h>

namespace {

constexpr float kFrame = 1.f / 60;

// One type for each scene test. A singleton that was once destroyed is not made again, so tests
// sharing a type would depend on their order.
class MadeManager : public Singleton<MadeManager> {};
class PlacedManager : public Singleton<PlacedManager> {};
class TwinManager : public Singleton<TwinManager> {};

struct Registry : SingletonClass<Registry> {
  int value = 0;
};

class SingletonBase : public ::testing::Test {
 protected:
  // Registration is static and done once for the suite, while each test gets an engine of its own.
  // The functions run at each load, so loading a scene twice builds new objects.
  static void SetUpTestSuite() {
    engine::SceneManager::registerScene("SingletonPlaced",
                                        [] { engine::GameObject::create("placed").addComponent<PlacedManager>(); });
    engine::SceneManager::registerScene("SingletonTwins", [] {
      // The order counts: the duplicate test expects "one", the first created, to be used.
      engine::GameObject::create("one").addComponent<TwinManager>();
      engine::GameObject::create("two").addComponent<TwinManager>();
    });
    engine::SceneManager::registerScene("SingletonEmpty", [] {});
  }
  engine::Engine engine;
};

// Scenes are loaded, never started: the process's one start hook belongs to the game's own tests.
TEST_F(SingletonBase, MadeWhenMissingAndKeptAcrossSceneLoads) {
  const engine::Ref<MadeManager> made = MadeManager::Instance();
  ASSERT_TRUE(made);
  EXPECT_EQ(made->gameObject().name(), "Manager (anonymous namespace)::MadeManager");
  // Loading an empty scene replaces the current one. A manager that belonged to the old scene
  // would be gone after the frame.
  engine.scenes().loadScene("SingletonEmpty");
  engine.frame(kFrame);
  EXPECT_TRUE(made);
  EXPECT_EQ(MadeManager::Instance(), made);
}

TEST_F(SingletonBase, DuplicatesAreReportedAndTheFirstIsUsed) {
  engine.scenes().loadScene("SingletonTwins");
  engine.frame(kFrame);
  engine::log::Capture capture;
  // Counted before the call and compared after it, to show that Instance() chose one of the two
  // and made no third object.
  const size_t objects = engine.objectCount();
  const engine::Ref<TwinManager> found = TwinManager::Instance();
  ASSERT_TRUE(found);
  EXPECT_EQ(found->gameObject().name(), "one");
  EXPECT_EQ(engine.objectCount(), objects);
  EXPECT_TRUE(capture.contains("staat meerdere keren in de scene", engine::log::Level::Error));
}

// A manager placed in a scene goes away with that scene, unlike one made on demand. From then on
// Instance() gives null, even though the newly loaded scene has a PlacedManager of its own.
TEST_F(SingletonBase, GoneForGoodOnceOneIsDestroyed) {
  engine.scenes().loadScene("SingletonPlaced");
  engine.frame(kFrame);
  const engine::Ref<PlacedManager> placed = PlacedManager::Instance();
  ASSERT_TRUE(placed);
  EXPECT_EQ(placed->gameObject().name(), "placed");
  engine.scenes().loadScene("SingletonPlaced");  // unloads the first one, brings a new one
  engine.frame(kFrame);
  // The reference turns false because its object was destroyed; it does not move over to the new
  // object of the same name.
  EXPECT_FALSE(placed);
  engine::log::Capture capture;
  EXPECT_FALSE(PlacedManager::Instance());
  EXPECT_TRUE(capture.contains(
      "[Singleton] Instance '(anonymous namespace)::PlacedManager' is al verwijderd. Zal geen nieuwe aanmaken - return "
      "null.",
      engine::log::Level::Warning));
}

TEST(SingletonClass, OneInstanceForTheProcess) {
  Registry::Instance().value = 7;
  EXPECT_EQ(Registry::Instance().value, 7);
  // Compares addresses, since equal values alone could also come from copies.
  EXPECT_EQ(&Registry::Instance(), &Registry::Instance());
}

}  // namespace
