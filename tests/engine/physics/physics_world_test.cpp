// Behaviour of the physics world that game code relies on: contact and trigger events, queries, layers,
// sleeping, bad shapes and run-time chain edits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/log/log.h"
#include "engine/physics/physics.h"
#include "tests/engine/physics/step_events.h"

namespace engine {
namespace {

// Fifty steps make one second, which helps in reading the step counts below.
constexpr float kDt = 0.02f;

// A world with a static floor whose top is at y = 0.
class PhysicsWorldTest : public ::testing::Test {
 protected:
  // The box is 1 high and centred at y = -0.5, which puts its top at 0. The body has owner 1 and
  // its collider 100, so a test can tell which of the two an event carries.
  PhysicsWorldTest() {
    ground_ = world_.createBody({.type = BodyType::Static, .owner = 1});
    ColliderDef floorDef = ColliderDef::box({20, 1}, {0, -0.5f});
    floorDef.owner = 100;
    floor_ = world_.createCollider(ground_, floorDef);
  }

  // Returns the body and appends its collider to colliders_, so colliders_[i] belongs to the ball
  // made i-th in the test, counting from 0.
  BodyId ball(Vec2 at, uint64_t owner, float radius = 0.5f, uint32_t layer = 0) {
    const BodyId b = world_.createBody({.position = at, .owner = owner});
    ColliderDef def = ColliderDef::circle(radius);
    def.owner = owner;
    def.layer = layer;
    colliders_.push_back(world_.createCollider(b, def));
    return b;
  }

  std::vector<ContactEvent> stepCollecting(int steps) { return engine::stepCollecting(world_, kDt, steps); }

  static int count(const std::vector<ContactEvent>& events, ContactKind kind) {
    return int(std::count_if(events.begin(), events.end(), [&](const ContactEvent& e) { return e.kind == kind; }));
  }

  // Half a second of rest is enough for sleep, well within the 200 steps that the sleep test
  // allows.
  PhysicsWorld world_{WorldDef{.sleepTime = 0.5f}};
  BodyId ground_;
  ColliderId floor_;
  std::vector<ColliderId> colliders_;
};

TEST_F(PhysicsWorldTest, CollisionEnterCarriesPointNormalAndSpeedThenExitWhenParted) {
  // The ball's underside is 0.02 above the floor, and a speed of 3 covers 0.06 in one step, so
  // contact comes in the first step.
  const BodyId b = ball({0, 0.52f}, 7);
  world_.setVelocity(b, {0, -3});
  world_.step(kDt);
  ASSERT_EQ(world_.events().size(), 1u);
  // Refers into the world's own event list, which the next step replaces, so it must not be read
  // after that.
  const ContactEvent& enter = world_.events()[0];
  EXPECT_EQ(enter.kind, ContactKind::CollisionEnter);
  // The floor was made first, so it is `a` and the normal points from it up into the ball.
  EXPECT_EQ(enter.a, floor_);
  EXPECT_EQ(enter.b, colliders_[0]);
  // Owner 100 is the floor collider's; the body that holds it has owner 1.
  EXPECT_EQ(enter.ownerA, 100u);
  EXPECT_EQ(enter.ownerB, 7u);
  EXPECT_NEAR(enter.normal.y, 1, 1e-3);
  EXPECT_NEAR(enter.point.x, 0, 1e-3);
  EXPECT_NEAR(enter.point.y, 0, 0.05);
  EXPECT_NEAR(enter.relativeSpeed, 3.f, 0.01f) << "the speed before the solver stopped it";

  world_.step(kDt);
  EXPECT_TRUE(world_.events().empty()) << "a resting contact reports nothing";

  // Moving up at 10 lifts the ball about 0.2 a step, and five steps are too few for it to fall
  // back and touch again. Hence one exit and nothing more.
  world_.setVelocity(b, {0, 10});
  const std::vector<ContactEvent> later = stepCollecting(5);
  ASSERT_EQ(later.size(), 1u);
  EXPECT_EQ(later[0].kind, ContactKind::CollisionExit);
  EXPECT_EQ(later[0].a, floor_);
  EXPECT_EQ(later[0].b, colliders_[0]);
}

TEST_F(PhysicsWorldTest, EventsOfOneStepAreSortedAndDestroyExitsComeFirst) {
  // Three balls land in the same step; their enters come by collider index whatever the solver's order.
  ball({4, 0.45f}, 1);
  ball({-4, 0.45f}, 2);
  ball({0, 0.45f}, 3);
  // Each ball starts 0.05 deep in the floor, so this single step opens all three contacts.
  world_.step(kDt);
  ASSERT_EQ(world_.events().size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(world_.events()[i].kind, ContactKind::CollisionEnter);
    // The balls were made at x = 4, -4 and 0, so creation order differs from their order along the
    // floor.
    EXPECT_EQ(world_.events()[i].b, colliders_[i]);
  }

  // Destroying a resting ball's body ends its contact; the exit leads the next step's events.
  const BodyId late = ball({8, 2}, 4);
  world_.destroyBody(world_.body(colliders_[1]));
  // Switching a collider off ends its contact as destroying it does, but the handle stays valid.
  world_.setEnabled(colliders_[2], false);
  world_.setPosition(late, {8, 0.45f});
  world_.step(kDt);
  const std::vector<ContactEvent>& events = world_.events();
  // Two exits and one enter; the first ball is still resting and adds nothing.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].kind, ContactKind::CollisionExit);
  // The owner is still readable here although the collider is gone, so game code can tell what
  // left.
  EXPECT_EQ(events[0].ownerB, 2u);
  EXPECT_FALSE(world_.isValid(events[0].b)) << "the destroyed collider's handle is stale";
  EXPECT_EQ(events[1].kind, ContactKind::CollisionExit);
  EXPECT_EQ(events[1].b, colliders_[2]);
  EXPECT_EQ(events[2].kind, ContactKind::CollisionEnter);
  EXPECT_EQ(events[2].ownerB, 4u);

  world_.step(kDt);
  EXPECT_TRUE(world_.events().empty()) << "events are cleared by the next step";
}

TEST_F(PhysicsWorldTest, TriggerReportsEnterThenStayEveryStepThenExit) {
  // The zone spans y 2.5 to 3.5. With a radius of 0.25 the ball overlaps it while its centre is
  // between 2.25 and 3.75, so the fall from y = 5 starts outside and goes right through.
  ColliderDef zone = ColliderDef::box({4, 1}, {0, 3});
  zone.isTrigger = true;
  zone.owner = 50;
  const ColliderId trigger = world_.createCollider(ground_, zone);
  const BodyId b = ball({0, 5}, 9, 0.25f);

  std::vector<ContactKind> kinds;  // trigger events, one list per step joined
  int stepsInside = 0;
  // Stops once the ball is clear below the zone; the cap of 200 steps keeps a stuck ball from
  // looping for ever.
  for (int i = 0; i < 200 && world_.position(b).y > 1; ++i) {
    world_.step(kDt);
    bool sawTrigger = false;
    for (const ContactEvent& e : world_.events()) {
      // Leaves out events that do not involve the trigger, such as a landing on the floor.
      if (e.a != trigger && e.b != trigger) continue;
      EXPECT_FALSE(sawTrigger) << "one trigger event per step for one pair";
      sawTrigger = true;
      kinds.push_back(e.kind);
      // The trigger's collider was made before the ball's, so its owner comes first.
      EXPECT_EQ(e.ownerA, 50u);
      EXPECT_EQ(e.ownerB, 9u);
    }
    if (sawTrigger && kinds.back() == ContactKind::TriggerStay) ++stepsInside;
  }
  ASSERT_GE(kinds.size(), 3u);
  EXPECT_EQ(kinds.front(), ContactKind::TriggerEnter);
  EXPECT_EQ(kinds.back(), ContactKind::TriggerExit);
  // Take away the one enter and the one exit, and what remains has to be the stays.
  EXPECT_EQ(stepsInside, int(kinds.size()) - 2) << "every step between enter and exit is a stay";
  EXPECT_GT(world_.position(b).y, 0.f) << "a trigger does not stop the ball, the floor does";
}

TEST_F(PhysicsWorldTest, TriggerDisabledWhileOverlappingEndsWithExit) {
  // The zone reaches from the floor to y = 4, so the ball is inside it from the first step.
  ColliderDef zone = ColliderDef::box({4, 4}, {0, 2});
  zone.isTrigger = true;
  const ColliderId trigger = world_.createCollider(ground_, zone);
  ball({0, 0.5f}, 9);
  const std::vector<ContactEvent> first = stepCollecting(3);
  ASSERT_EQ(count(first, ContactKind::TriggerEnter), 1);
  // The ball has not moved away, so only the switch can end the overlap. The exit is reported by
  // the next step, ahead of other events.
  world_.setEnabled(trigger, false);
  world_.step(kDt);
  ASSERT_FALSE(world_.events().empty());
  EXPECT_EQ(world_.events()[0].kind, ContactKind::TriggerExit);
  EXPECT_EQ(count(stepCollecting(3), ContactKind::TriggerStay), 0);
}

TEST_F(PhysicsWorldTest, RaycastAllSortsHitsAndReportsCollidersHoldingTheOrigin) {
  // Origin inside a box; two circles of radius 0.5 ahead along +x at x = 3 and x = 6, one a trigger.
  const BodyId holder = world_.createBody({.type = BodyType::Static, .position = {0, 5}});
  const ColliderId box = world_.createCollider(holder, ColliderDef::box({2, 2}));
  // The far circle is made before the near one, so a list in creation order would fail the checks
  // below.
  const BodyId far = world_.createBody({.type = BodyType::Static, .position = {6, 5}});
  ColliderDef farDef = ColliderDef::circle(0.5f);
  farDef.isTrigger = true;
  farDef.owner = 66;
  const ColliderId farCircle = world_.createCollider(far, farDef);
  const BodyId near = world_.createBody({.type = BodyType::Static, .position = {3, 5}});
  const ColliderId nearCircle = world_.createCollider(near, ColliderDef::circle(0.5f));

  // The direction has length 2 on purpose: distances still come out in world units, and the limit
  // stays 10 instead of growing to 20.
  const std::vector<RaycastHit> hits = world_.raycastAll({0, 5}, {2, 0}, 10);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider, box);
  // A collider that holds the origin is reported at distance 0, with the origin itself as the hit
  // point.
  EXPECT_EQ(hits[0].distance, 0.f);
  EXPECT_EQ(hits[0].point, (Vec2{0, 5}));
  EXPECT_EQ(hits[1].collider, nearCircle);
  EXPECT_NEAR(hits[1].distance, 2.5f, 1e-4) << "hits land on the true surface, not the contact skin";
  EXPECT_NEAR(hits[1].point.x, 2.5f, 1e-4);
  EXPECT_NEAR(hits[1].normal.x, -1, 1e-4);
  // The fraction is the distance over the ray's length: 2.5 / 10 = 0.25.
  EXPECT_NEAR(hits[1].fraction, 0.25f, 1e-5);
  EXPECT_EQ(hits[2].collider, farCircle);
  EXPECT_EQ(hits[2].owner, 66u);
  // The trigger circle is centred at 6 with radius 0.5, so its near side is at 5.5; rays report
  // triggers too.
  EXPECT_NEAR(hits[2].distance, 5.5f, 1e-4);

  // The near circle begins at 2.5, just past this limit, so only the box around the origin is
  // left.
  EXPECT_EQ(world_.raycastAll({0, 5}, {1, 0}, 2.4f).size(), 1u) << "distance limits the ray";
  EXPECT_EQ(world_.raycastAll({0, 5}, {1, 0}, 0).size(), 1u) << "a zero-length ray still finds its container";

  log::Capture capture;
  // Without a direction there is no ray, so even the box around the origin is not reported.
  EXPECT_TRUE(world_.raycastAll({0, 5}, {0, 0}, 10).empty());
  EXPECT_TRUE(capture.contains("zero direction", log::Level::Warning));
}

TEST_F(PhysicsWorldTest, OverlapPointHonoursLayerMaskAndTrueShapes) {
  const BodyId holder = world_.createBody({.type = BodyType::Static, .position = {0, 5}});
  ColliderDef onThree = ColliderDef::circle(1);
  onThree.layer = 3;
  onThree.owner = 3;
  const ColliderId three = world_.createCollider(holder, onThree);
  ColliderDef onFive = ColliderDef::box({2, 2});
  onFive.layer = 5;
  onFive.isTrigger = true;
  onFive.owner = 5;
  const ColliderId five = world_.createCollider(holder, onFive);
  world_.createCollider(holder, ColliderDef::chain({{-2, 5}, {2, 5}}));

  const std::vector<OverlapHit> both = world_.overlapPoint({0.1f, 5});
  ASSERT_EQ(both.size(), 2u) << "a chain is a line and contains nothing";
  // Hits come in creation order here, and the trigger box is listed like the solid circle.
  EXPECT_EQ(both[0].collider, three);
  EXPECT_EQ(both[1].collider, five);

  // The mask has one bit per layer, so 1u << 5 admits layer 5 alone.
  const std::vector<OverlapHit> onlyFive = world_.overlapPoint({0.1f, 5}, 1u << 5);
  ASSERT_EQ(onlyFive.size(), 1u);
  EXPECT_EQ(onlyFive[0].owner, 5u);
  EXPECT_TRUE(world_.overlapPoint({0.1f, 5}, 1u << 4).empty());
  // Just outside the circle, inside its skin: not contained. The box corner is still there.
  const std::vector<OverlapHit> corner = world_.overlapPoint({0.71f, 5.71f});
  // The offset {0.71, 0.71} is about 1.004 long, 0.004 more than the circle's radius, while the
  // box reaches 1 on both axes.
  ASSERT_EQ(corner.size(), 1u);
  EXPECT_EQ(corner[0].collider, five);
}

TEST_F(PhysicsWorldTest, CollisionMatrixLetsLayersPassThrough) {
  // The ledge is 0.2 high and centred at y = 2, so its top is at 2.1 and a ball of radius 0.25
  // comes to rest on it at 2.35.
  ColliderDef ledgeDef = ColliderDef::box({4, 0.2f}, {0, 2});
  ledgeDef.layer = 1;
  world_.createCollider(ground_, ledgeDef);
  world_.setLayerCollision(1, 2, false);
  // Set as (1, 2) and read back as (2, 1).
  EXPECT_FALSE(world_.layersCollide(2, 1)) << "the matrix is symmetric";
  EXPECT_TRUE(world_.layersCollide(2, 0));
  // The two balls are 1 apart with radii of 0.25, so they fall side by side without touching.
  const BodyId ghost = ball({0, 3}, 1, 0.25f, 2);
  const BodyId solid = ball({1, 3}, 2, 0.25f, 0);
  stepCollecting(100);
  EXPECT_NEAR(world_.position(ghost).y, 0.25f, 0.05f) << "passed the ledge, stopped by the floor";
  EXPECT_NEAR(world_.position(solid).y, 2.35f, 0.05f) << "other layers still land on the ledge";
}

TEST_F(PhysicsWorldTest, GravityChangeWakesSleepingBodies) {
  const BodyId b = ball({0, 0.5f}, 1);
  // Ends as soon as the ball sleeps. Running out of the 200 steps, which is four seconds, fails
  // the assertion that follows.
  for (int i = 0; i < 200 && world_.isAwake(b); ++i) world_.step(kDt);
  ASSERT_FALSE(world_.isAwake(b)) << "a resting ball falls asleep";
  // A further step is needed, since the list describes the latest step and the ball was still
  // awake at the start of that one.
  world_.step(kDt);
  EXPECT_TRUE(world_.movedBodies().empty()) << "sleeping bodies are not read back";

  // The new gravity also pulls sideways, so that waking shows up as motion along +x and not just
  // as a flag.
  world_.setGravity({5, -9.81f});
  EXPECT_TRUE(world_.isAwake(b));
  const float x = world_.position(b).x;
  world_.step(kDt);
  world_.step(kDt);
  ASSERT_EQ(world_.movedBodies().size(), 1u);
  EXPECT_EQ(world_.movedBodies()[0].body, b);
  EXPECT_EQ(world_.movedBodies()[0].owner, 1u);
  EXPECT_GT(world_.movedBodies()[0].position.x, x);
}

TEST_F(PhysicsWorldTest, DegenerateShapesAreRejectedWithAnError) {
  const BodyId b = world_.createBody({.position = {0, 3}});
  const float nan = std::nanf("");
  // Zero, negative and NaN sizes; polygons with too few points or with all of them on one line;
  // chains with fewer than two distinct points.
  const std::vector<ColliderDef> bad = {
      ColliderDef::circle(0),
      ColliderDef::circle(-1),
      ColliderDef::circle(nan),
      ColliderDef::box({0, 1}),
      ColliderDef::box({1, -1}),
      ColliderDef::polygon({{0, 0}, {1, 1}}),
      ColliderDef::polygon({{0, 0}, {1, 1}, {2, 2}, {3, 3}}),
      ColliderDef::polygon({{0, 0}, {1, 0}, {nan, 1}}),
      ColliderDef::chain({{1, 1}}),
      ColliderDef::chain({{1, 1}, {1, 1}, {1, 1}}),
  };
  for (std::size_t i = 0; i < bad.size(); ++i) {
    // A fresh capture for each case, so that an error logged by an earlier one cannot satisfy the
    // check.
    log::Capture capture;
    // A refused collider comes back as an id that tests false.
    EXPECT_FALSE(world_.createCollider(b, bad[i])) << "case " << i;
    EXPECT_TRUE(capture.contains("physics", log::Level::Error)) << "case " << i;
  }
  ColliderDef badLayer = ColliderDef::circle(1);
  // Layers are bits of a 32-bit mask, so 31 is the last usable one and 32 the first to be refused.
  badLayer.layer = 32;
  EXPECT_FALSE(world_.createCollider(b, badLayer));
  // A body handle that this world never gave out is refused in the same way.
  EXPECT_FALSE(world_.createCollider(BodyId{99, 1}, ColliderDef::circle(1)));

  log::Capture capture;
  // The point {1, 0.2} dents the lower edge. The hull drops it and leaves a 2 by 2 square of area
  // 4.
  const ColliderId hull = world_.createCollider(b, ColliderDef::polygon({{0, 0}, {2, 0}, {1, 0.2f}, {2, 2}, {0, 2}}));
  EXPECT_TRUE(hull) << "a concave polygon becomes its hull";
  EXPECT_TRUE(capture.contains("convex hull", log::Level::Warning));
  // This also shows that the refused shapes added nothing, as they were all tried on this same
  // body.
  EXPECT_NEAR(world_.mass(b), 4.f, 1e-3) << "mass from the hull's area times density 1";
}

TEST_F(PhysicsWorldTest, ChainPointsReplacedAtRunTime) {
  const BodyId shelf = world_.createBody({.type = BodyType::Static});
  // The line lies at y = 2, so a ball of radius 0.5 rests on it at 2.5.
  const ColliderId chain = world_.createCollider(shelf, ColliderDef::chain({{-3, 2}, {0, 2}, {3, 2}}));
  const BodyId b = ball({-1, 2.5f}, 1, 0.5f);
  stepCollecting(50);
  ASSERT_NEAR(world_.position(b).y, 2.5f, 0.03f);

  // The same line with one more point: the contact carries on, no exit and no new enter.
  ASSERT_TRUE(world_.setChainPoints(chain, std::vector<Vec2>{{-3, 2}, {-2, 2}, {0, 2}, {3, 2}}));
  EXPECT_TRUE(stepCollecting(5).empty());

  // Raise it: the ball is lifted, and a ray finds the new line.
  ASSERT_TRUE(world_.setChainPoints(chain, std::vector<Vec2>{{-3, 2.3f}, {3, 2.3f}}));
  // The ball's centre at 2.5 is still above the raised line at 2.3, so it is pushed up and not
  // through, and settles at 2.3 + 0.5 = 2.8.
  stepCollecting(80);
  EXPECT_NEAR(world_.position(b).y, 2.8f, 0.03f);
  // Cast down at x = 2, away from the ball near x = -1, so the line is the first thing it meets.
  const std::vector<RaycastHit> hits = world_.raycastAll({2, 10}, {0, -1}, 20);
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits[0].collider, chain);
  EXPECT_NEAR(hits[0].point.y, 2.3f, 1e-4);

  log::Capture capture;
  // One point makes no line, and the floor is a box and not a chain; both calls are refused and
  // change nothing that the test relies on later.
  EXPECT_FALSE(world_.setChainPoints(chain, std::vector<Vec2>{{1, 1}}));
  EXPECT_FALSE(world_.setChainPoints(floor_, std::vector<Vec2>{{1, 1}, {2, 2}}));
  EXPECT_TRUE(capture.contains("chain", log::Level::Error));
}

TEST_F(PhysicsWorldTest, StaleHandlesReadAsInvalidAndSlotsAreReused) {
  const BodyId b = ball({0, 3}, 5);
  // Kept so that the reuse of the collider's slot can be checked as well as the body's.
  const ColliderId c = colliders_[0];
  world_.destroyBody(b);
  EXPECT_FALSE(world_.isValid(b));
  EXPECT_FALSE(world_.isValid(c));
  // Reading through a stale handle gives plain defaults, owner 0 and position zero.
  EXPECT_EQ(world_.owner(b), 0u);
  EXPECT_EQ(world_.position(b), (Vec2{}));
  world_.setVelocity(b, {1, 1});  // ignored
  const BodyId again = world_.createBody({.position = {0, 3}, .owner = 6});
  // The freed slot is used again with another generation. That is what keeps the old handle from
  // reaching the new body, although both have the same index.
  EXPECT_EQ(again.index, b.index);
  EXPECT_NE(again.generation, b.generation);
  EXPECT_FALSE(world_.isValid(b));
  EXPECT_EQ(world_.owner(again), 6u);
  // The ground and the new body; the destroyed one is no longer counted.
  EXPECT_EQ(world_.bodyCount(), 2u);
  // The reused slot holds a new body and shape of its own: a ball made there lands on the floor.
  const ColliderId ballAgain = world_.createCollider(again, ColliderDef::circle(0.5f));
  EXPECT_EQ(ballAgain.index, c.index);
  stepCollecting(150);
  EXPECT_NEAR(world_.position(again).y, 0.5f, 0.05f);
}

TEST_F(PhysicsWorldTest, StepsAreCountedAndTimedOnTheCallerAndOnTheWorker) {
  ball({0, 3}, 5);
  world_.step(kDt);
  EXPECT_EQ(world_.stepsTaken(), 1u);
  EXPECT_GT(world_.lastStepSeconds(), 0);
  // A step of no length leaves the count alone, so stepsTaken() can serve as a count of real
  // steps.
  world_.step(0);  // ignored, not counted
  EXPECT_EQ(world_.stepsTaken(), 1u);
  // beginStep only starts the step. The count and the time are read after waitForStep, when it has
  // finished.
  world_.beginStep(kDt);
  world_.waitForStep();
  EXPECT_EQ(world_.stepsTaken(), 2u);
  EXPECT_GT(world_.lastStepSeconds(), 0);
}

TEST_F(PhysicsWorldTest, BodyMotionSettings) {
  // The three bodies have no gravity and stand 3 apart, so what each one does comes from its own
  // settings alone.
  const BodyId floating = world_.createBody({.position = {0, 5}, .gravityScale = 0});
  world_.createCollider(floating, ColliderDef::circle(0.5f));
  const BodyId dragged =
      world_.createBody({.position = {3, 5}, .velocity = {10, 0}, .gravityScale = 0, .linearDrag = 5});
  world_.createCollider(dragged, ColliderDef::circle(0.5f));
  const BodyId pushed = world_.createBody({.position = {-3, 5}, .gravityScale = 0});
  ColliderDef heavy = ColliderDef::box({1, 2});
  heavy.density = 2;
  world_.createCollider(pushed, heavy);
  // Area 1 * 2 times density 2 gives 4; a static body reads as mass 0.
  EXPECT_NEAR(world_.mass(pushed), 4.f, 1e-4);
  EXPECT_EQ(world_.mass(ground_), 0.f);

  // -8 / 4 = -2, visible before any step is taken.
  world_.addImpulse(pushed, {-8, 0});
  EXPECT_NEAR(world_.velocity(pushed).x, -2.f, 1e-4) << "an impulse changes velocity at once";
  world_.addForce(pushed, {0, 40});
  world_.step(kDt);
  // 40 / 4 is an acceleration of 10, which over one step of 0.02 adds 0.2 to the speed.
  EXPECT_NEAR(world_.velocity(pushed).y, 10.f * kDt, 1e-4) << "force / mass * dt, once";
  world_.step(kDt);
  // If the force were kept, the speed would now be 0.4.
  EXPECT_NEAR(world_.velocity(pushed).y, 10.f * kDt, 1e-4) << "the force lasted one step";

  // With the two steps above this makes 50, the exponent used for the drag below.
  stepCollecting(48);
  EXPECT_EQ(world_.position(floating), (Vec2{0, 5}));
  // Each step divides the speed by 1 + 5 * 0.02 = 1.1, so after 50 steps 10 has sunk to about
  // 0.085.
  EXPECT_NEAR(world_.velocity(dragged).x, 10.f * std::pow(1 / (1 + 5 * kDt), 50.f), 1e-3);
  world_.setType(floating, BodyType::Static);
  EXPECT_EQ(world_.type(floating), BodyType::Static);
  EXPECT_FALSE(world_.isAwake(floating));
}

TEST_F(PhysicsWorldTest, MaterialChangesReachExistingColliders) {
  // Starts without bounce and is changed only after the ball's collider exists, so a high bounce
  // shows that the collider follows its material.
  const MaterialId bouncy = world_.createMaterial({.friction = 0, .bounciness = 0});
  const BodyId b = world_.createBody({.position = {0, 2}});
  ColliderDef def = ColliderDef::circle(0.25f);
  def.material = bouncy;
  world_.createCollider(b, def);
  world_.setMaterial(bouncy, {.friction = 0, .bounciness = 1});
  // The floor has bounciness 0, so the pair's geometric mean is still 0: give the floor one too.
  ColliderDef floorTop = ColliderDef::box({20, 0.1f}, {0, -0.05f});
  // Laid into the floor with its top also at y = 0, so the height at which the ball lands does not
  // change.
  floorTop.material = bouncy;
  world_.createCollider(ground_, floorTop);
  float highest = 0;
  bool landed = false;
  for (int i = 0; i < 150; ++i) {
    world_.step(kDt);
    landed = landed || world_.position(b).y < 0.4f;
    // Tracked only after the landing; otherwise the starting height of 2 would pass the check
    // without any bounce.
    if (landed) highest = std::max(highest, world_.position(b).y);
  }
  EXPECT_GT(highest, 1.5f) << "bounciness 1 returns the ball near its drop height";
}

// The liquid's defining case: a pile of small circles in a cup settles near its packed height.
TEST(PhysicsLiquid, PouredCirclesSettleNearTheirPackedLevel) {
  constexpr float r = 0.1f, width = 2.f;
  constexpr int n = 300;
  PhysicsWorld world({.gravity = {0, -9.81f}});
  const BodyId cup = world.createBody({.type = BodyType::Static});
  const MaterialId water = world.createMaterial({.friction = 0, .bounciness = 0.2f});
  // One open line, down the left wall, across the floor and up the right wall.
  ColliderDef walls = ColliderDef::chain({{-width / 2, 6}, {-width / 2, 0}, {width / 2, 0}, {width / 2, 6}});
  walls.material = water;
  world.createCollider(cup, walls);
  std::vector<BodyId> drops;
  for (int i = 0; i < n; ++i) {
    // Eight to a row, 0.24 apart, while a circle is 0.2 across, so none overlap at the start.
    // Every second row is shifted by 0.05 so that the circles do not stand in exact columns.
    const int column = i % 8, row = i / 8;
    const BodyId d =
        world.createBody({.position = {-width / 2 + 0.15f + column * 0.24f + (row % 2) * 0.05f, 0.12f + row * 0.24f}});
    ColliderDef def = ColliderDef::circle(r);
    def.material = water;
    world.createCollider(d, def);
    drops.push_back(d);
  }
  for (int i = 0; i < 250; ++i) world.step(kDt);
  // Ideal: hexagonal packing (density pi / (2 sqrt 3)) of the circles' area across the cup.
  const float ideal = n * 2 * std::sqrt(3.f) * r * r / width;
  // Measured: the mean over columns (2r wide) of the highest circle top in each.
  constexpr int columns = int(width / (2 * r));
  std::vector<float> tops(columns, 0.f);
  for (BodyId d : drops) {
    const Vec2 p = world.position(d);
    ASSERT_GT(p.y, 0.f) << "nothing leaked through the floor";
    // A circle pressed against a wall could have its centre computed just past the last column, so
    // the index is clamped to stay inside tops.
    const int column = std::clamp(int((p.x + width / 2) / (2 * r)), 0, columns - 1);
    tops[column] = std::max(tops[column], p.y + r);
  }
  float level = 0;
  for (float t : tops) level += t / columns;
  // For 300 circles of radius 0.1 the ideal is about 5.2, so the level may lie between roughly 4.7
  // and 5.7.
  EXPECT_NEAR(level / ideal, 1.f, 0.1f);
}

}  // namespace
}  // namespace engine
