/*
 * Runs a real Engine with a PhysicsSystem in frames of 0.02 s and checks what game code gets to
 * see: transforms, collision and trigger callbacks, and Physics2D queries. A Listener on the
 * objects turns its callbacks into lines of text in one global list, which the tests then compare
 * or search. Tests typically set up objects, run enough frames for the effect to happen, and then
 * look. The expected heights follow from the fixture's sizes: a ball of radius 0.25 and a floor 10
 * wide and 1 high.
 */
#include "engine/physics2d/physics2d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

// Shared by all listeners, so it also keeps the order of callbacks across different objects.
std::vector<std::string> g_events;

class Listener : public Behaviour<Listener> {
 public:
  void onCollisionEnter(const Collision& c) override {
    g_events.push_back(name() + " enter " + (c.gameObject ? c.gameObject->name() : "?"));
  }
  // The other object may already be gone when a contact ends. A null gameObject is written as
  // "(destroyed)", so a test can tell that case from an ordinary separation.
  void onCollisionExit(const Collision& c) override {
    g_events.push_back(name() + " exit " + (c.gameObject ? c.gameObject->name() : "(destroyed)"));
  }
  void onTriggerEnter(Collider& other) override { g_events.push_back(name() + " trigger-enter " + other.name()); }
  // Takes a pointer where the enter callback takes a reference, because the other collider may no
  // longer exist at this point.
  void onTriggerExit(Collider* other) override {
    g_events.push_back(name() + " trigger-exit " + (other ? other->name() : "(destroyed)"));
  }
};

class Physics : public ::testing::Test {
 protected:
  void SetUp() override { g_events.clear(); }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) engine.frame(0.02f);
  }
  // The object is built inactive and switched on last, so its layer, position and components are
  // all in place before it goes live.
  GameObject& ball(std::string name, Vec2 at, int layer = 0) {
    GameObject& o = engine.createObject(std::move(name));
    o.setLayer(layer);
    o.setActive(false);
    o.transform().setPosition({at.x, at.y, 0});
    o.addComponent<Rigidbody>();
    o.addComponent<CircleCollider>({.radius = 0.25f});
    o.addComponent<Listener>();
    o.setActive(true);
    return o;
  }
  // Has no Rigidbody, so it stays where code puts it. Centred on the origin it spans y from -0.5
  // to 0.5, and a ball comes to rest on it with its centre at 0.75.
  GameObject& floor(bool trigger = false) {
    GameObject& o = engine.createObject("floor");
    o.setActive(false);
    o.addComponent<BoxCollider>({.size = {10, 1}, .isTrigger = trigger});
    o.addComponent<Listener>();
    o.setActive(true);
    return o;
  }
  Engine engine;
  // Must stay below the engine: it is built from the engine and, as the later member, destroyed
  // before it.
  PhysicsSystem physics{engine};
};

TEST_F(Physics, TransformsFollowBodiesAndBodiesFollowCode) {
  GameObject& b = ball("ball", {0, 5});
  // 25 frames are half a second, in which the ball has to fall more than one unit from 5.
  run(25);
  EXPECT_LT(b.transform().position().y, 4.f);
  // A position set by code must move the body too. If the body kept its own place, the next frame
  // would write the old fall back; with the move, one step of falling leaves the ball just under
  // 10.
  b.transform().setPosition({3, 10, 0});
  run(1);
  EXPECT_NEAR(b.transform().position().x, 3, 1e-3);
  EXPECT_GT(b.transform().position().y, 9.5f);
}

TEST_F(Physics, ContactsReachBothSidesAndExitOnDestroy) {
  floor();
  // The ball's lowest point starts at 0.75, a quarter unit above the floor's top, so it lands well
  // within the 30 frames.
  GameObject& b = ball("ball", {0, 1});
  run(30);
  ASSERT_GE(g_events.size(), 2u);
  // Both sides hear of the contact, in a fixed order, each naming the other.
  EXPECT_TRUE((g_events[0] == "floor enter ball" && g_events[1] == "ball enter floor") ||
              (g_events[0] == "ball enter floor" && g_events[1] == "floor enter ball"))
      << g_events[0] << " / " << g_events[1];
  // Drops the enter lines so that the comparison below sees only what the destruction causes.
  g_events.clear();
  engine.destroy(b);
  run(2);
  // An exact match: the floor hears one exit without an object, and the destroyed ball's own
  // listener adds nothing.
  EXPECT_EQ(g_events, (std::vector<std::string>{"floor exit (destroyed)"}));
}

TEST_F(Physics, TriggersReportOverlapsWithoutPushing) {
  floor(true);
  GameObject& b = ball("ball", {0, 2});
  run(60);
  // The box ends at -0.5, so a ball with its centre below -0.75 has left it completely. Being
  // under -1 therefore also means that the exit is due.
  EXPECT_LT(b.transform().position().y, -1.f);  // fell through
  EXPECT_NE(std::find(g_events.begin(), g_events.end(), "floor trigger-enter ball"), g_events.end());
  EXPECT_NE(std::find(g_events.begin(), g_events.end(), "ball trigger-exit floor"), g_events.end());
}

TEST_F(Physics, AFixedColliderMovedByCodeStillHolds) {
  GameObject& ground = floor();
  // Lets the floor enter the world at the origin first, so that the next line moves a live shape
  // and not one still to be made.
  run(1);
  ground.transform().setPosition({0, -2, 0});
  GameObject& b = ball("ball", {0, 0});
  run(100);
  // The floor's top is now at -2 + 0.5 = -1.5, and the ball's radius puts its centre at -1.25.
  EXPECT_NEAR(b.transform().position().y, -1.25f, 0.05f);
}

TEST_F(Physics, ScalingAnObjectRebuildsItsShape) {
  GameObject& b = ball("ball", {0, 0});
  // Static keeps the ball at the origin, so the two queries differ only through the scale.
  b.getComponent<Rigidbody>()->setBodyType(BodyType::Static);
  run(1);
  // The point at 0.4 lies outside the radius of 0.25 but inside the doubled radius of 0.5.
  EXPECT_FALSE(Physics2D::overlapPoint({0.4f, 0}));
  b.transform().setLocalScale({2, 2, 1});
  run(1);
  EXPECT_EQ(Physics2D::overlapPoint({0.4f, 0}), b.getComponent<Collider>());
}

// Every collider setting takes effect on a live shape, whether given at add time or set later.
TEST_F(Physics, ColliderSettingsTakeEffectOnActiveObjects) {
  struct Case {
    const char* what;
    std::function<void(GameObject&)> build;  // on an active object at the origin
    Vec2 insideOnlyAfter;                    // a point the shape covers only with the setting
    uint32_t mask = kAllLayers;
  };
  const Case cases[] = {
      {"circle radius at add time", [](GameObject& o) { o.addComponent<CircleCollider>({.radius = 2}); }, {1.5f, 0}},
      {"circle radius set later", [](GameObject& o) { o.addComponent<CircleCollider>().setRadius(2); }, {1.5f, 0}},
      {"circle offset set later",
       [](GameObject& o) {
         o.addComponent<CircleCollider>().setOffset({3, 0});
       },
       {3, 0}},
      {"box size at add time",
       [](GameObject& o) {
         // A width of 6 reaches 3 to either side of the origin and so covers the point at 2.5.
         o.addComponent<BoxCollider>({.size = {6, 1}});
       },
       {2.5f, 0}},
      {"box size set later",
       [](GameObject& o) {
         o.addComponent<BoxCollider>().setSize({6, 1});
       },
       {2.5f, 0}},
      {"polygon points set later",
       [](GameObject& o) {
         // The first triangle ends at x = 1. The second is bounded by x + y = 4, and the tested
         // point (2.5, 0.5) adds up to 3, so only the new points contain it.
         o.addComponent<PolygonCollider>({.points = {{0, 0}, {1, 0}, {0, 1}}}).setPoints({{2, 0}, {4, 0}, {2, 2}});
       },
       {2.5f, 0.5f}},
      {"layer set later",
       [](GameObject& o) {
         // The circle covers the origin on any layer. Here it is the mask, which admits layer 9
         // alone, that shows whether the new layer reached the shape.
         o.addComponent<CircleCollider>();
         o.setLayer(9);
       },
       {0, 0},
       1u << 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject& o = engine.createObject(c.what);
    c.build(o);
    run(1);
    EXPECT_EQ(Physics2D::overlapPoint(c.insideOnlyAfter, c.mask), o.getComponent<Collider>());
    // Neighbouring cases query the same point, so a shape left over from one could answer for the
    // next. The extra frame lets the destruction take effect.
    engine.destroy(o);
    run(1);
  }
}

TEST_F(Physics, TheTriggerFlagTakesEffectAtAddTimeAndWhenSet) {
  for (const bool setLater : {false, true}) {
    SCOPED_TRACE(setLater ? "set later" : "at add time");
    g_events.clear();
    GameObject& ground = engine.createObject("floor");
    // One pass adds the box as a trigger; the other adds it solid and changes the flag on the live
    // shape.
    auto& box = ground.addComponent<BoxCollider>({.size = {10, 1}, .isTrigger = !setLater});
    if (setLater) box.setIsTrigger(true);
    ground.addComponent<Listener>();
    GameObject& b = ball("ball", {0, 2});
    run(60);
    EXPECT_LT(b.transform().position().y, -1.f);  // fell through
    EXPECT_NE(std::find(g_events.begin(), g_events.end(), "floor trigger-enter ball"), g_events.end());
    engine.destroy(ground);
    engine.destroy(b);
    run(1);
  }
}

TEST_F(Physics, RayCastsAndOverlapsSpeakInComponents) {
  GameObject& b = ball("ball", {2, 0}, 4);
  // Both balls are static so that they do not fall away from the ray.
  b.getComponent<Rigidbody>()->setBodyType(BodyType::Static);
  GameObject& other = ball("other", {0, 0});
  other.getComponent<Rigidbody>()->setBodyType(BodyType::Static);
  run(1);
  // The mask admits only layer 4, so the ball at the origin, on layer 0, is left out although the
  // ray starts inside it.
  auto hits = Physics2D::raycastAll({0, 0}, {1, 0}, 20, 1u << 4);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].collider, b.getComponent<Collider>());
  hits = Physics2D::raycastAll({0, 0}, {1, 0}, 20);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider, other.getComponent<Collider>());  // contains the origin
  EXPECT_EQ(hits[0].distance, 0);
  // The point is inside the ball on layer 4, which a mask for layer 0 must hide.
  EXPECT_EQ(Physics2D::overlapPoint({2, 0}, 1u << 0), nullptr);
}

// The frame is drawn while the world takes the frame's last step: what is drawn is the world
// before that step, and drawing code that asks the physics something waits for the step rather
// than racing it.
TEST_F(Physics, TheFrameIsDrawnBetweenTheHalvesOfItsLastStep) {
  struct Drawing final : EngineSystem {
    GameObject* ball = nullptr;
    std::vector<float> drawnHeights;
    size_t hitsSeen = 0;
    void render() override {
      drawnHeights.push_back(ball->transform().position().y);
      // The ray runs down x = 0 through the ball and the floor, asking the world a question while
      // its step is under way.
      hitsSeen += Physics2D::raycastAll({0, 10}, {0, -1}, 20).size();
    }
  } drawing;
  floor();
  GameObject& b = ball("ball", {0, 0.9f});
  drawing.ball = &b;
  engine.addSystem(drawing);

  std::vector<float> heightsAfter;
  for (int i = 0; i < 30; ++i) {
    engine.frame(0.02f);
    heightsAfter.push_back(b.transform().position().y);
  }
  // The system is a local that dies before the fixture's engine. It is taken out ahead of the
  // ASSERT, which would leave the test early on failure.
  engine.removeSystem(drawing);

  ASSERT_EQ(drawing.drawnHeights.size(), 30u);
  // The first frame still shows the starting height, as its own step is not yet visible when it is
  // drawn. Each later frame i shows the height that frame i - 1 left behind.
  EXPECT_EQ(drawing.drawnHeights[0], 0.9f);
  for (size_t i = 1; i < 30; ++i) EXPECT_EQ(drawing.drawnHeights[i], heightsAfter[i - 1]) << "frame " << i;
  EXPECT_GT(drawing.hitsSeen, 0u);
  EXPECT_NE(std::find(g_events.begin(), g_events.end(), "ball enter floor"), g_events.end());
  // Frames without a fixed step are drawn too, once each.
  drawing.drawnHeights.clear();
  engine.addSystem(drawing);
  for (int i = 0; i < 4; ++i) engine.frame(0.005f);
  engine.removeSystem(drawing);
  EXPECT_EQ(drawing.drawnHeights.size(), 4u);
}

TEST_F(Physics, ATemplateCopyGetsItsOwnBody) {
  GameObject& b = ball("drop", {0, 0});
  auto material = std::make_shared<PhysicsMaterial2D>(0.f, 0.2f);
  b.getComponent<Rigidbody>()->sharedMaterial = material;
  GameObject& copy = engine.instantiate(b, Vec3{5, 0, 0}, 0);
  run(1);
  EXPECT_NEAR(copy.transform().position().x, 5, 1e-3);
  EXPECT_NEAR(b.transform().position().x, 0, 1e-3);
  // The copy holds the same material object, not a duplicate of it, which is why one setFriction
  // call can serve both bodies.
  EXPECT_EQ(copy.getComponent<Rigidbody>()->sharedMaterial, material);
  material->setFriction(0.5f);  // reaches both through the shared material
  // One body for the source and one for the copy.
  EXPECT_EQ(physics.world().bodyCount(), 2u);
}

}  // namespace
}  // namespace engine
