/*
 * Checks how scenes replace each other and in what order objects and listeners hear of it. Scene
 * builders and the start hook are registered once for the suite, while each test gets its own
 * engine. Components, hook and listeners write to one shared journal, and tests compare its first
 * entries with the expected order. Loads are requested through the scene manager and take effect
 * in a later engine.frame, so the active scene name is checked before and after stepping.
 */
#include "recorder.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

class SceneSeer : public Behaviour<SceneSeer> {
 public:
  void onSceneLoaded(const Scene& scene) override { journal().push_back("seen:" + scene.name); }
};

class Scenes : public ::testing::Test {
 protected:
  // Registration is static, not tied to an engine, so it is done once and serves the engines of
  // all tests here.
  static void SetUpTestSuite() {
    SceneManager::registerScene("First", [] {
      auto& a = GameObject::create("a");
      a.addComponent<Recorder>().label = "a";
      // b is a child of a, so the expected orders also show that a parent is called before its
      // child.
      auto& b = GameObject::create("b", &a);
      b.addComponent<Recorder>().label = "b";
    });
    SceneManager::registerScene("Second", [] { GameObject::create("second").addComponent<Recorder>().label = "s"; });
    // Logs the object count at the time of the call; 0 proves that the hook runs before the scene
    // builds its objects.
    Engine::setStartHook([] { journal().push_back("hook:" + std::to_string(Engine::current().objectCount())); });
  }
  // The journal outlives each engine, so entries of an earlier test would otherwise lead the list.
  void SetUp() override { journal().clear(); }
  Engine engine;
};

TEST_F(Scenes, StartHookThenEveryAwakeBeforeAnyStart) {
  engine.start("First");
  engine.frame(kFrame);
  std::vector<std::string> expected{"a:awake", "a:enable", "b:awake", "b:enable", "a:start", "b:start"};
  // The hook runs once per process, so only the first engine of the run sees it.
  if (!journal().empty() && journal().front().starts_with("hook:")) {
    EXPECT_EQ(journal().front(), "hook:0");
    // Dropped so that the comparison below is the same whether or not this engine saw the hook.
    journal().erase(journal().begin());
  }
  // Cuts off whatever was logged after the six expected entries. With fewer than six it pads with
  // empty strings, and the comparison fails.
  journal().resize(6);
  EXPECT_EQ(journal(), expected);
  EXPECT_EQ(engine.scenes().activeSceneName(), "First");
}

TEST_F(Scenes, LoadReplacesAllButKeptAliveAndTellsListeners) {
  engine.start("First");
  auto& kept = engine.createObject("kept");
  kept.addComponent<SceneSeer>();
  engine.dontDestroyOnLoad(kept);
  engine.scenes().addSceneUnloaded([](const Scene& s) { journal().push_back("unloaded:" + s.name); });
  engine.scenes().addSceneLoaded([](const Scene& s) { journal().push_back("loaded:" + s.name); });
  engine.frame(kFrame);
  // Leaves out what First logged while starting, so the list begins with the unloading.
  journal().clear();
  engine.scenes().loadScene("Second");
  EXPECT_EQ(engine.scenes().activeSceneName(), "First");  // takes effect next frame
  engine.frame(kFrame);
  journal().resize(8);
  // Both objects are disabled before either is destroyed, and the old scene is reported unloaded
  // before the new one awakes. "loaded" comes after the new objects are enabled, so a listener can
  // rely on them.
  EXPECT_EQ(journal(), (std::vector<std::string>{"a:disable", "b:disable", "a:destroy", "b:destroy", "unloaded:First",
                                                 "s:awake", "s:enable", "loaded:Second"}));
  EXPECT_EQ(engine.scenes().activeSceneName(), "Second");
  EXPECT_EQ(engine.find("a"), nullptr);
  EXPECT_NE(engine.find("kept"), nullptr);
}

TEST_F(Scenes, BackgroundLoadHoldsActivationAtNinetyPercent) {
  engine.start("First");
  auto load = engine.scenes().loadSceneAsync("Second");
  ASSERT_TRUE(load);
  load->allowSceneActivation = false;
  // Thirty frames are enough to reach the ceiling. Progress then stays at 0.9, and First stays
  // active until activation is allowed.
  for (int i = 0; i < 30; ++i) engine.frame(kFrame);
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(engine.scenes().activeSceneName(), "First");
  load->allowSceneActivation = true;
  engine.frame(kFrame);
  EXPECT_TRUE(load->isDone());
  EXPECT_FLOAT_EQ(load->progress(), 1.f);
  EXPECT_EQ(engine.scenes().activeSceneName(), "Second");
}

TEST_F(Scenes, UnknownSceneIsALoggedError) {
  engine.start("First");
  log::Capture capture;
  // A null handle tells the caller that nothing was started. loadScene returns no such handle, so
  // there the log carries the error.
  EXPECT_EQ(engine.scenes().loadSceneAsync("Nowhere"), nullptr);
  engine.scenes().loadScene("Nowhere");
  engine.frame(kFrame);
  EXPECT_TRUE(capture.contains("Nowhere", log::Level::Error));
  EXPECT_EQ(engine.scenes().activeSceneName(), "First");
}

TEST_F(Scenes, PerComponentSceneLoadedCall) {
  auto& kept = engine.createObject("kept");
  kept.addComponent<SceneSeer>();
  engine.dontDestroyOnLoad(kept);
  engine.start("Second");
  // Searched for anywhere in the journal, because the Recorder of Second writes its own entries
  // there too.
  EXPECT_NE(std::find(journal().begin(), journal().end(), "seen:Second"), journal().end());
}

}  // namespace
}  // namespace engine::testing
