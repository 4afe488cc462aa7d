/*
 * Checks when components get their callbacks, when destroyed objects really go away, and how
 * handles, game time and the transform hierarchy behave. Recorders write each callback into one
 * shared journal, tests drive the engine by calling frame with a fixed length, and the journal is
 * then compared with the expected lines. Tests also add their own lines to the journal, which
 * shows whether a callback came during a call or only in a later frame. Destruction is asked for
 * first and carried out at the end of a frame, so most destroy tests need a frame before they
 * check the result.
 */
#include "recorder.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

// The journal is static and outlives each test, while the engine is new for each one. Clearing in
// SetUp keeps lines of an earlier test out of the next comparison.
class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { journal().clear(); }
  Engine engine;
};

// The label is set after addComponent returns. On an active object awake and onEnable have already
// run by then and are noted with the default "r"; only later callbacks carry the given label.
Recorder& addRecorder(GameObject& o, std::string label) {
  Recorder& added = o.addComponent<Recorder>();
  added.label = std::move(label);
  return added;
}

struct OrderCase {
  const char* name;
  std::function<void(Engine&)> act;
  std::vector<std::string> expected;
};

class LifecycleOrder : public Lifecycle, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(LifecycleOrder, CallbacksComeInOrder) {
  GetParam().act(engine);
  // The whole list is compared, so an extra or missing callback fails just as a wrong order does.
  EXPECT_EQ(journal(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LifecycleOrder,
    ::testing::Values(OrderCase{"AddToActiveObject",
                                [](Engine& e) {
                                  auto& o = e.createObject("o");
                                  o.addComponent<Recorder>();
                                  journal().push_back("added");
                                  e.frame(kFrame);
                                },
                                // awake and onEnable before addComponent returns; 1/60 s holds no fixed step yet.
                                {"r:awake", "r:enable", "added", "r:start", "r:update", "r:late"}},
                      OrderCase{"AddToInactiveObjectWaitsForActivation",
                                [](Engine& e) {
                                  auto& o = e.createObject("o");
                                  o.setActive(false);
                                  o.addComponent<Recorder>();
                                  // Awake must come after this line: adding to an inactive object
                                  // calls nothing yet. No frame follows, so start is not expected
                                  // either.
                                  journal().push_back("added");
                                  o.setActive(true);
                                  o.setActive(true);  // activating an active object does nothing
                                },
                                {"added", "r:awake", "r:enable"}},
                      OrderCase{"DeactivateAndReactivate",
                                [](Engine& e) {
                                  auto& o = e.createObject("o");
                                  o.addComponent<Recorder>();
                                  o.setActive(false);
                                  // Awake runs once in a component's life, so switching back on
                                  // repeats only onEnable.
                                  o.setActive(true);
                                },
                                {"r:awake", "r:enable", "r:disable", "r:enable"}},
                      OrderCase{"ChildOfInactiveParent",
                                [](Engine& e) {
                                  auto& parent = e.createObject("p");
                                  parent.setActive(false);
                                  auto& child = e.createObject("c", &parent);
                                  // The child was never switched off itself; its parent's state
                                  // alone holds the callbacks back.
                                  child.addComponent<Recorder>();
                                  journal().push_back("added");
                                  parent.setActive(true);
                                },
                                {"added", "r:awake", "r:enable"}},
                      OrderCase{"DisabledComponentAwakesButDoesNotStart",
                                [](Engine& e) {
                                  auto& o = e.createObject("o");
                                  o.setActive(false);
                                  o.addComponent<Recorder>().setEnabled(false);
                                  // Activation wakes even a disabled component, but onEnable and
                                  // start wait until it is enabled.
                                  o.setActive(true);
                                  e.frame(kFrame);
                                  journal().push_back("frame");
                                  o.getComponent<Recorder>()->setEnabled(true);
                                  // Fixed steps are 0.02 s long. The first frame brought 0.0167 s,
                                  // too little for one; the second makes it 0.0333 s, so one step
                                  // runs, after start and before update.
                                  e.frame(kFrame);
                                },
                                {"r:awake", "frame", "r:enable", "r:start", "r:fixed", "r:update", "r:late"}},
                      OrderCase{"DestroyRunsDisableThenDestroyAtFrameEnd",
                                [](Engine& e) {
                                  auto& o = e.createObject("o");
                                  o.addComponent<Recorder>();
                                  e.frame(kFrame);
                                  journal().clear();
                                  e.destroy(o);
                                  e.destroy(o);  // twice is fine
                                  journal().push_back("asked");
                                  // The object still gets its full round of callbacks in this
                                  // frame, and is disabled and destroyed only after lateUpdate.
                                  e.frame(kFrame);
                                },
                                {"asked", "r:fixed", "r:update", "r:late", "r:disable", "r:destroy"}},
                      OrderCase{"DestroyingOneComponentLeavesItsObjectAndTheOthers",
                                [](Engine& e) {
                                  auto& o = e.createObject("o");
                                  Recorder& a = o.addComponent<Recorder>();
                                  a.label = "a";
                                  o.addComponent<Recorder>().label = "b";
                                  e.frame(kFrame);
                                  journal().clear();
                                  e.destroy(a);
                                  e.destroy(a);  // twice is fine
                                  journal().push_back("asked");
                                  // Callbacks go phase by phase: both components get fixedUpdate
                                  // before either gets update. The marked one takes part until the
                                  // frame ends.
                                  e.frame(kFrame);
                                  e.frame(kFrame);
                                  // The search includes the object itself, so the count is 1 for
                                  // the remaining recorder.
                                  journal().push_back(std::to_string(o.getComponentsInChildren<Recorder>().size()) +
                                                      " left");
                                },
                                {"asked", "a:fixed", "b:fixed", "a:update", "b:update", "a:late", "b:late", "a:disable",
                                 "a:destroy", "b:fixed", "b:update", "b:late", "1 left"}},
                      OrderCase{"NeverActivatedGetsNoDestroy",
                                [](Engine& e) {
                                  auto& o = e.createObject("o");
                                  o.setActive(false);
                                  o.addComponent<Recorder>();
                                  // The component never woke, so it gets neither onDisable nor
                                  // onDestroy and the journal stays empty.
                                  e.destroy(o);
                                  e.frame(kFrame);
                                },
                                {}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(Lifecycle, WholeHierarchyGetsCallbacksBeforeAnythingIsFreed) {
  auto& parent = engine.createObject("p");
  auto& child = engine.createObject("c", &parent);
  addRecorder(parent, "p");
  addRecorder(child, "c");
  engine.frame(kFrame);
  Ref<GameObject> childRef(&child);
  engine.destroy(parent);
  journal().clear();
  engine.frame(kFrame);
  // Keeps only the disable and destroy lines, the only callbacks whose names begin with d. The
  // frame's ordinary updates would otherwise be in the list.
  std::erase_if(journal(), [](const std::string& line) { return line.find(":d") == std::string::npos; });
  EXPECT_EQ(journal(), (std::vector<std::string>{"p:disable", "c:disable", "p:destroy", "c:destroy"}));
  EXPECT_FALSE(childRef);
}

TEST_F(Lifecycle, HandlesReadEmptyOnlyAfterTheFrameEnds) {
  auto& o = engine.createObject("o");
  Ref<GameObject> objectRef(&o);
  Ref<Recorder> componentRef(&o.addComponent<Recorder>());
  engine.destroy(o);
  EXPECT_TRUE(objectRef);
  // The object is marked at once, although handles to it still work until the frame ends.
  EXPECT_TRUE(o.isDestroying());
  engine.frame(kFrame);
  EXPECT_FALSE(objectRef);
  // Destroying the object takes its components along, so their handles empty too.
  EXPECT_FALSE(componentRef);
  EXPECT_EQ(objectRef, nullptr);
  // A new object may reuse the slot; the old handle must still read empty.
  auto& reused = engine.createObject("new");
  EXPECT_FALSE(objectRef);
  EXPECT_TRUE(Ref<GameObject>(&reused));
}

TEST(EngineHandles, AHandleFromAnEarlierEngineReadsEmptyInTheNext) {
  Ref<GameObject> old;
  {
    Engine first;
    old = &first.createObject("old");
  }
  EXPECT_FALSE(old);  // no engine runs
  Engine second;
  GameObject& taker = second.createObject("taker");  // takes the same slot
  // Proves that the slot really was taken again. Without this the last check could pass merely
  // because the slot was vacant.
  EXPECT_EQ(Ref<GameObject>(&taker).slotId().index, old.slotId().index);
  EXPECT_FALSE(old);
}

class SelfDestroyer : public Behaviour<SelfDestroyer> {
 public:
  void update() override {
    // Asks twice from inside its own callback; the object must survive until update returns, and
    // onDestroy must follow once the frame ends.
    destroy(gameObject());
    destroy(gameObject());
  }
  void onDestroy() override {
    // Making a copy of something while going away is allowed.
    GameObject& spare = GameObject::create("spare");
    // Both objects are added while the engine is busy destroying this one. The copy's name gets
    // "(Clone)" appended, which the test below looks for.
    instantiate(spare);
  }
};

TEST_F(Lifecycle, DestroyInsideOwnCallbackAndInstantiateInCallbackAreSafe) {
  auto& o = engine.createObject("o");
  Ref<GameObject> ref(&o);
  o.addComponent<SelfDestroyer>();
  engine.frame(kFrame);
  EXPECT_FALSE(ref);
  EXPECT_NE(engine.find("spare(Clone)"), nullptr);
}

TEST_F(Lifecycle, DelayedDestroyCountsGameTime) {
  auto& o = engine.createObject("o");
  Ref<GameObject> ref(&o);
  engine.destroy(o, 0.5f);
  engine.time().timeScale = 0;
  // A full second of frames passes, but at time scale 0 game time stands still and the half second
  // does not run down.
  for (int i = 0; i < 60; ++i) engine.frame(kFrame);
  EXPECT_TRUE(ref);
  engine.time().timeScale = 1;
  // 30 frames make exactly 0.5 s; one more leaves room for rounding in the summed frame times.
  for (int i = 0; i < 31; ++i) engine.frame(kFrame);
  EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, FixedStepsFollowScaledTimeWithCatchUpCap) {
  auto& o = engine.createObject("o");
  o.addComponent<Recorder>();
  auto fixedCount = [] { return std::count(journal().begin(), journal().end(), "r:fixed"); };
  journal().clear();
  for (int i = 0; i < 60; ++i) engine.frame(kFrame);
  // 60 frames make 1 s, which holds 50 steps of 0.02 s.
  EXPECT_EQ(fixedCount(), 50);
  journal().clear();
  engine.time().timeScale = 0;
  engine.frame(kFrame);
  EXPECT_EQ(fixedCount(), 0);
  engine.time().timeScale = 1;
  journal().clear();
  engine.frame(5.0f);  // a long hitch covers at most 0.333 s
  // 0.333 / 0.02 is 16.65, so 16 whole steps run instead of the 250 that 5 s would hold.
  EXPECT_EQ(fixedCount(), 16);
}

TEST_F(Lifecycle, KeptAliveObjectsAndFindFirstOfType) {
  auto& kept = engine.createObject("kept");
  kept.addComponent<Recorder>().label = "kept";
  engine.dontDestroyOnLoad(kept);
  // Keeping an object moves it into a scene of its own, where the search by type still finds it.
  EXPECT_EQ(kept.scene()->name, "DontDestroyOnLoad");
  EXPECT_EQ(engine.findFirstObjectOfType<Recorder>()->label, "kept");
  EXPECT_EQ(engine.findFirstObjectOfType<SelfDestroyer>(), nullptr);
  EXPECT_NE(kept.instanceId(), kept.getComponent<Recorder>()->instanceId());
}

TEST_F(Lifecycle, ChildrenKeepTheirOrderAndSiblingIndex) {
  auto& parent = engine.createObject("p");
  auto& a = engine.createObject("a", &parent);
  auto& b = engine.createObject("b", &parent);
  auto& c = engine.createObject("c", &parent);
  // The order goes from a, b, c to c, a, b, which puts b at index 2. Moving a to the end then
  // gives c, b, a.
  c.transform().setAsFirstSibling();
  EXPECT_EQ(parent.transform().child(0), &c);
  EXPECT_EQ(b.transform().siblingIndex(), 2);
  a.transform().setAsLastSibling();
  EXPECT_EQ(parent.transform().child(2), &a);
  EXPECT_EQ(parent.transform().find("b"), &b);
  EXPECT_EQ(b.path(), "p/b");
}

TEST_F(Lifecycle, WorldPoseThroughTheHierarchy) {
  auto& parent = engine.createObject("p");
  parent.transform().setLocalPosition({1, 2, 0});
  parent.transform().setLocalRotation(90);
  parent.transform().setLocalScale({2, 2, 1});
  auto& child = engine.createObject("c", &parent);
  child.transform().setLocalPosition({1, 0, 0});
  const Vec3 world = child.transform().position();
  // The local (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2) and moved by (1, 2),
  // giving (1, 4). Another order of these steps would give another point.
  EXPECT_NEAR(world.x, 1, 1e-5);
  EXPECT_NEAR(world.y, 4, 1e-5);
  // Sets the world position, so the parent's pose has to be undone: the local position becomes
  // (-1, 0.5).
  child.transform().setPosition({0, 0, 0});
  EXPECT_NEAR(child.transform().position().x, 0, 1e-5);
  EXPECT_NEAR(child.transform().position().y, 0, 1e-5);
  // Leaving the parent keeps the world pose. The local position becomes the world one, 0, and the
  // 90 degrees that came from the parent are now the child's own.
  child.transform().setParent(nullptr);
  EXPECT_NEAR(child.transform().localPosition().x, 0, 1e-5);
  EXPECT_NEAR(child.transform().rotation(), 90, 1e-4);
}

}  // namespace
}  // namespace engine::testing
