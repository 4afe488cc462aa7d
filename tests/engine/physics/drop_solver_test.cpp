// The drops solved apart (WorldDef::dropSolver = Particles): what the game relies on from any body
// and collider (events, queries, body calls) holds for drops too, and the pile keeps its volume, stays
// in its cup and pushes what floats on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/physics.h"
#include "tests/engine/physics/step_events.h"

namespace engine {
namespace {

constexpr float kDt = 0.02f;
// Used both as the world's dropLayer and as the layer of the circles made by drop(); the two have
// to agree for the circles to be solved as drops.
constexpr uint32_t kDropLayer = 4;
constexpr float kRadius = 0.04f;

WorldDef particleWorld() {
  return {.gravity = {0, -20}, .contactSkin = 0.002f, .dropSolver = DropSolver::Particles, .dropLayer = kDropLayer};
}

// A cup two units wide, floor top at y = 0, walls up to y = 4.
class DropSolverTest : public ::testing::Test {
 protected:
  DropSolverTest() : DropSolverTest(particleWorld()) {}
  explicit DropSolverTest(const WorldDef& def) : world_(def) { buildCup(world_); }

  // Static and handed its world, so that a test can build the same cup in a second one. Inner
  // faces lie on the cup's edges: the left wall is centred at x = -1.15 and 0.3 wide, so its face
  // is at -1.
  static void buildCup(PhysicsWorld& world) {
    const BodyId cup = world.createBody({.type = BodyType::Static, .owner = 1});
    for (const ColliderDef& wall : {ColliderDef::box({3, 0.5f}, {0, -0.25f}), ColliderDef::box({0.3f, 4}, {-1.15f, 2}),
                                    ColliderDef::box({0.3f, 4}, {1.15f, 2})}) {
      // The listed defs are const, so the owner is set on a copy.
      ColliderDef def = wall;
      def.owner = 1;
      world.createCollider(cup, def);
    }
  }

  // One body with one circle on the drop layer; a second collider would make it an ordinary rigid
  // body. The collider gets the owner as well as the body, because count() looks for it in the
  // contact events.
  static BodyId drop(PhysicsWorld& world, Vec2 at, uint64_t owner, float radius = kRadius) {
    const BodyId b = world.createBody({.position = at, .owner = owner});
    ColliderDef def = ColliderDef::circle(radius);
    def.layer = kDropLayer;
    def.owner = owner;
    world.createCollider(b, def);
    return b;
  }

  // Drops in loose rows from just above the floor, radii 0.035..0.045 in turn.
  static std::vector<BodyId> pour(PhysicsWorld& world, int count) {
    std::vector<BodyId> drops;
    for (int i = 0; i < count; ++i) {
      // Nineteen to a row, 0.1 apart: drop 18 is at x = 0.9 and drop 19 starts the next row at x =
      // -0.9, y = 0.16. Neighbours' radii add up to at most 0.085, so no two drops overlap at the
      // start.
      const Vec2 at{-0.9f + 0.1f * float(i % 19), 0.06f + 0.1f * float(i / 19)};
      drops.push_back(drop(world, at, 100 + uint64_t(i), 0.035f + 0.005f * float(i % 3)));
    }
    return drops;
  }

  std::vector<ContactEvent> stepCollecting(int steps) { return engine::stepCollecting(world_, kDt, steps); }

  // Takes the two owners in either order, so callers need not know which collider the event names
  // first.
  static int count(const std::vector<ContactEvent>& events, ContactKind kind, uint64_t a, uint64_t b) {
    return int(std::count_if(events.begin(), events.end(), [&](const ContactEvent& e) {
      return e.kind == kind && ((e.ownerA == a && e.ownerB == b) || (e.ownerA == b && e.ownerB == a));
    }));
  }

  PhysicsWorld world_;
};

TEST_F(DropSolverTest, PouredDropsSettleApartInTheirCupTheSameEveryRun) {
  // Both worlds get the same calls in the same order, which the exact comparison of positions
  // below depends on.
  PhysicsWorld again(particleWorld());
  buildCup(again);
  const std::vector<BodyId> drops = pour(world_, 400), copies = pour(again, 400);
  for (int i = 0; i < 250; ++i) {
    // A tilt to and fro first, then upright.
    const Vec2 g = i < 150 ? Vec2{10.f * std::sin(float(i) * 0.1f), -17} : Vec2{0, -20};
    world_.setGravity(g);
    again.setGravity(g);
    world_.step(kDt);
    again.step(kDt);
  }
  // Has to repeat the radius formula in pour(), by the same index.
  const auto radius = [](std::size_t i) { return 0.035f + 0.005f * float(i % 3); };
  std::vector<float> nearest;
  for (std::size_t i = 0; i < drops.size(); ++i) {
    const Vec2 p = world_.position(drops[i]);
    // Compared exactly, not within a tolerance: a rerun has to give the very same positions.
    ASSERT_EQ(p, again.position(copies[i])) << "drop " << i;
    EXPECT_TRUE(std::abs(p.x) < 1 && p.y > 0 && p.y < 4) << "drop " << i << " at " << p.x << ", " << p.y;
    float best = 1e9f;
    // Finds the nearest neighbour as centre distance over the sum of the radii: 1 means just
    // touching, and 0.9 means overlapping by a tenth of that sum.
    for (std::size_t j = 0; j < drops.size(); ++j)
      if (j != i) best = std::min(best, (world_.position(drops[j]) - p).length() / (radius(i) + radius(j)));
    nearest.push_back(best);
  }
  std::sort(nearest.begin(), nearest.end());
  // The median drop may overlap its nearest neighbour by a tenth at most.
  EXPECT_GE(nearest[nearest.size() / 2], 0.9f);
  // With 400 drops this is entry 20 of the sorted list, so only the 20 tightest may fall below
  // 0.75.
  EXPECT_GE(nearest[nearest.size() / 20], 0.75f);
}

TEST_F(DropSolverTest, FastDropsStopAtThinWallsAndLines) {
  const BodyId wall = world_.createBody({.type = BodyType::Static});
  world_.createCollider(wall, ColliderDef::box({0.02f, 2}, {0.5f, 1}));
  world_.createCollider(wall, ColliderDef::chain({{-0.5f, 0}, {-0.5f, 2}}));
  world_.setGravity({0, 0});
  const BodyId right = drop(world_, {0.2f, 1}, 2), left = drop(world_, {-0.2f, 1}, 3);
  // At 40 units a second a drop covers 0.8 in one step, while the wall is 0.3 away and 0.02 thick.
  // Testing for overlap only at the end of the step would miss it.
  world_.setVelocity(right, {40, 0});
  world_.setVelocity(left, {-40, 0});
  for (int i = 0; i < 20; ++i) {
    world_.step(kDt);
    // Checked after each step, so a drop that gets through and comes back still fails.
    EXPECT_LT(world_.position(right).x, 0.5f);
    EXPECT_GT(world_.position(left).x, -0.5f);
  }
}

TEST_F(DropSolverTest, DropsMeetingReportAnEnterFirstThenAnExitWhenTheyPart) {
  world_.setGravity({0, 0});
  const BodyId a = drop(world_, {-0.2f, 1}, 7), b = drop(world_, {0.2f, 1}, 8);
  // The surfaces start 0.32 apart and close at 4 units a second, or 0.08 a step, so they meet
  // after about four of the ten steps.
  world_.setVelocity(a, {2, 0});
  world_.setVelocity(b, {-2, 0});
  // Meeting head on, they may rebound a little before their pull brings them back together: they
  // end touching.
  const std::vector<ContactEvent> met = stepCollecting(10);
  ASSERT_GE(count(met, ContactKind::CollisionEnter, 7, 8), 1);
  // One more enter than exits means that the contact is still open, however often the drops
  // rebounded.
  EXPECT_EQ(count(met, ContactKind::CollisionEnter, 7, 8) - count(met, ContactKind::CollisionExit, 7, 8), 1);
  // The first event that names drop 7 as its first owner has to be the enter, never an exit.
  const auto enter = std::find_if(met.begin(), met.end(), [](const ContactEvent& e) { return e.ownerA == 7; });
  EXPECT_EQ(enter->kind, ContactKind::CollisionEnter);
  EXPECT_EQ(enter->ownerB, 8u);
  EXPECT_GT(enter->normal.x, 0.99f);  // from a towards b
  EXPECT_GT(enter->relativeSpeed, 1.f);
  EXPECT_NEAR(enter->point.y, 1, 1e-3f);

  // Apart, then set side by side: a new contact.
  world_.setPosition(b, {0.6f, 1});
  world_.setVelocity(a, {});
  world_.setVelocity(b, {});
  const std::vector<ContactEvent> parted = stepCollecting(2);
  EXPECT_EQ(count(parted, ContactKind::CollisionExit, 7, 8), 1);
  // Two radii between the centres puts the surfaces exactly in touch, with no overlap needed for
  // the enter.
  world_.setPosition(b, world_.position(a) + Vec2{2 * kRadius, 0});
  EXPECT_EQ(count(stepCollecting(1), ContactKind::CollisionEnter, 7, 8), 1);

  // Destroying one of them ends the contact first thing at the next step.
  world_.destroyBody(b);
  world_.step(kDt);
  ASSERT_FALSE(world_.events().empty());
  EXPECT_EQ(world_.events().front().kind, ContactKind::CollisionExit);
  // The exit still carries the owner of the drop that has been destroyed.
  EXPECT_EQ(world_.events().front().ownerB, 8u);
}

TEST_F(DropSolverTest, TriggersHearDropsEnterStayAndExitWithoutStoppingThem) {
  const BodyId sensorBody = world_.createBody({.type = BodyType::Static});
  // The sensor spans y 1.9 to 2.1. The drop arrives at over 4 units a second, roughly 0.09 a step,
  // so crossing takes about three steps and leaves room for at least one stay.
  ColliderDef sensor = ColliderDef::box({1.5f, 0.2f}, {0, 2});
  sensor.isTrigger = true;
  sensor.owner = 50;
  world_.createCollider(sensorBody, sensor);
  const BodyId d = drop(world_, {0, 2.5f}, 9);
  world_.setVelocity(d, {0, -2});
  const std::vector<ContactEvent> all = stepCollecting(60);
  EXPECT_EQ(count(all, ContactKind::TriggerEnter, 50, 9), 1);
  EXPECT_GE(count(all, ContactKind::TriggerStay, 50, 9), 1);
  EXPECT_EQ(count(all, ContactKind::TriggerExit, 50, 9), 1);
  // Well below the sensor, so the drop was not held up.
  EXPECT_LT(world_.position(d).y, 1);
}

TEST_F(DropSolverTest, RaysAndPointsFindDrops) {
  world_.setGravity({0, 0});
  drop(world_, {0.3f, 1}, 11);
  drop(world_, {-0.3f, 1}, 12);
  // The ray runs from x = -0.9 to 0.6 and passes both drops. The mask has one bit per layer.
  const std::vector<RaycastHit> hits = world_.raycastAll({-0.9f, 1}, {1, 0}, 1.5f, 1u << kDropLayer);
  ASSERT_EQ(hits.size(), 2u);
  // The drop made second is hit first, so the order follows distance and not creation.
  EXPECT_EQ(hits[0].owner, 12u);
  EXPECT_NEAR(hits[0].distance, 0.6f - kRadius, 1e-4f);
  EXPECT_NEAR(hits[0].normal.x, -1, 1e-4f);
  EXPECT_EQ(hits[1].owner, 11u);
  // Mask 1 selects layer 0 alone, which leaves the drops out, and the ray ends before the cup's
  // wall at x = 1.
  EXPECT_TRUE(world_.raycastAll({-0.9f, 1}, {1, 0}, 1.5f, 1u).empty());

  // 0.03 from the centre is within the radius of 0.04; the 0.05 tried below is not.
  const std::vector<OverlapHit> inside = world_.overlapPoint({0.3f + 0.03f, 1});
  ASSERT_EQ(inside.size(), 1u);
  EXPECT_EQ(inside[0].owner, 11u);
  EXPECT_TRUE(world_.overlapPoint({0.3f + 0.05f, 1}).empty());
}

TEST_F(DropSolverTest, DropsHoldUpALightBodyAndAreLeftByAHeavyOne) {
  pour(world_, 300);
  for (int i = 0; i < 100; ++i) world_.step(kDt);
  // Rafts differ only in density, and rotation is locked so that they cannot tip over and slip
  // down edgeways. The drops have density 1, against 0.2 for the light raft and 2000 for the heavy
  // one.
  const auto raft = [&](float density) {
    const BodyId b = world_.createBody({.position = {0, 1.5f}, .fixedRotation = true});
    ColliderDef def = ColliderDef::box({0.5f, 0.2f});
    def.density = density;
    world_.createCollider(b, def);
    return b;
  };
  const BodyId light = raft(0.2f);
  for (int i = 0; i < 150; ++i) world_.step(kDt);
  // The settled pile is about 0.75 deep: the light raft rides on it.
  EXPECT_GT(world_.position(light).y, 0.55f);
  world_.destroyBody(light);
  const BodyId heavy = raft(2000);
  for (int i = 0; i < 250; ++i) world_.step(kDt);
  // Its centre is now well inside a pile about 0.75 deep, so the drops gave way to it.
  EXPECT_LT(world_.position(heavy).y, 0.4f);
}

TEST_F(DropSolverTest, BodyCallsReachADropAndASecondColliderMakesItRigid) {
  world_.setGravity({0, 0});
  const BodyId d = drop(world_, {0, 1}, 13);
  // The mass equals the circle's area, as the default density is 1.
  EXPECT_NEAR(world_.mass(d), 3.14159265f * kRadius * kRadius, 1e-6f);
  world_.setVelocity(d, {1, 0});
  // An impulse of one mass along y adds exactly 1 to the speed, and does so before any step.
  world_.addImpulse(d, Vec2{0, 1} * world_.mass(d));
  EXPECT_EQ(world_.velocity(d), (Vec2{1, 1}));
  world_.step(kDt);
  // Without gravity, a speed of 1 over one step of 0.02 moves the drop 0.02 on each axis.
  EXPECT_NEAR(world_.position(d).x, 0.02f, 1e-4f);
  EXPECT_NEAR(world_.position(d).y, 1.02f, 1e-4f);
  EXPECT_EQ(world_.angleDegrees(d), 0);
  EXPECT_TRUE(world_.isAwake(d));
  // The static cup is not listed, which leaves the drop alone.
  ASSERT_EQ(world_.movedBodies().size(), 1u);
  EXPECT_EQ(world_.movedBodies()[0].body, d);

  // With a second collider it is an ordinary body where the drop was, and still falls and lands.
  world_.createCollider(d, ColliderDef::circle(kRadius, {0.01f, 0}));
  // Turning the drop into a rigid body has to keep the position that it had reached.
  EXPECT_NEAR(world_.position(d).x, 0.02f, 1e-4f);
  world_.setGravity({0, -20});
  for (int i = 0; i < 100; ++i) world_.step(kDt);
  EXPECT_NEAR(world_.position(d).y, kRadius, 0.02f);
}

}  // namespace
}  // namespace engine
