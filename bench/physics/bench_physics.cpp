// The liquid's cost and fidelity: hundreds to thousands of circles (r = 0.1) settled in a cup, then sloshed
// by tilting gravity +-30 degrees. Cases named "bare" drive Chipmunk 7 or Box2D 2.4 directly, untuned and
// tuned, which is how the backend was chosen; "layer" drives PhysicsWorld on the same scene.
// Counters: median_ms / p90_ms per 0.02 s step, level = settled level / ideal level, where the ideal is
// the circles' area at hexagonal packing density pi / (2 sqrt 3) spread over the cup's inner width, and
// the settled level is the mean over 2r-wide columns (the two beside the walls left out) of the highest
// circle top in each, measured after 6 s of settling under straight-down gravity.
#include "bench/bare_chipmunk.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <chipmunk/chipmunk.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/physics2d/physics2d.h"
#include "engine/scene/layers.h"

namespace {

using engine::Vec2;

constexpr float kRadius = 0.1f;
constexpr float kCupWidth = 6.f;    // inner width, world units; floor at y = 0
constexpr float kCupHeight = 30.f;  // holds 3000 circles with room to slosh
constexpr float kWall = 0.5f;       // wall thickness
constexpr float kDt = 0.02f;
constexpr float kGravity = 9.81f;
constexpr float kBounciness = 0.2f;
constexpr int kSettleSteps = 300;
constexpr int kTimedSteps = 250;

// A loose grid from the floor up, slightly jittered so that columns do not stack exactly.
std::vector<Vec2> spawnPoints(int count) {
  std::vector<Vec2> points;
  const float spacing = 2.2f * kRadius;
  const int columns = int((kCupWidth - 2 * kRadius - 0.02f) / spacing) + 1;
  unsigned seed = 12345;
  for (int i = 0; i < count; ++i) {
    seed = seed * 1664525u + 1013904223u;
    const float jitter = (float((seed >> 8) & 0xffff) / 65535.f - 0.5f) * 0.02f;
    points.push_back({-kCupWidth / 2 + kRadius + 0.01f + (i % columns) * spacing + jitter,
                      kRadius + 0.01f + (i / columns) * spacing});
  }
  return points;
}

double levelRatio(const std::vector<Vec2>& points) {
  const int columns = int(kCupWidth / (2 * kRadius));
  std::vector<float> tops(columns, -1.f);
  for (Vec2 p : points) {
    const int c = int((p.x + kCupWidth / 2) / (2 * kRadius));
    if (c >= 0 && c < columns) tops[c] = std::max(tops[c], p.y + kRadius);
  }
  double sum = 0;
  int used = 0;
  for (int c = 1; c < columns - 1; ++c) {
    if (tops[c] < 0) continue;
    sum += tops[c];
    ++used;
  }
  const double ideal = points.size() * 2 * std::sqrt(3.0) * kRadius * kRadius / kCupWidth;
  return used ? sum / used / ideal : 0;
}

Vec2 sloshGravity(int step) {
  const float t = step * kDt;
  const float angle = 30.f * engine::kDegToRad * std::sin(2 * 3.14159265f * t / 2.f);
  return {kGravity * std::sin(angle), -kGravity * std::cos(angle)};
}

// The three walls as centre and half extents.
struct Box {
  float cx, cy, hx, hy;
};
constexpr Box kWalls[] = {{0, -kWall / 2, kCupWidth / 2 + kWall, kWall / 2},
                          {-kCupWidth / 2 - kWall / 2, kCupHeight / 2, kWall / 2, kCupHeight / 2},
                          {kCupWidth / 2 + kWall / 2, kCupHeight / 2, kWall / 2, kCupHeight / 2}};

// One backend scene behind a common face so that one timing loop serves all.
class Scene {
 public:
  virtual ~Scene() = default;
  virtual void setGravity(Vec2 g) = 0;
  virtual void step() = 0;
  virtual std::vector<Vec2> positions() const = 0;
};

struct ChipmunkTuning {
  int iterations = 10;
  double skin = 0;    // grows every shape; slop becomes two skins
  double slop = 0.1;  // Chipmunk's default
  double sleepTime = INFINITY;
  double hashCell = 0;  // > 0: Chipmunk's spatial hash with cells this wide instead of its tree
  int threads = 0;      // > 0: Chipmunk's threaded solver (cpHastySpace) with this many threads
};

class ChipmunkScene final : public Scene {
 public:
  ChipmunkScene(int count, const ChipmunkTuning& t)
      : space_(t.threads > 0 ? newHastySpace(t.threads) : newBareSpace()), hasty_(t.threads > 0) {
    cpSpaceSetIterations(space_, t.iterations);
    if (t.hashCell > 0) cpSpaceUseSpatialHash(space_, t.hashCell, 4 * count);
    cpSpaceSetCollisionSlop(space_, t.skin > 0 ? 2 * t.skin : t.slop);
    cpSpaceSetSleepTimeThreshold(space_, t.sleepTime);
    cpSpaceSetGravity(space_, cpv(0, -kGravity));
    const double elasticity = std::sqrt(kBounciness);  // Chipmunk multiplies the pair's values
    cpBody* ground = cpSpaceGetStaticBody(space_);
    for (const Box& w : kWalls) {
      cpShape* s = cpSpaceAddShape(
          space_, cpBoxShapeNew2(ground, cpBBNew(w.cx - w.hx, w.cy - w.hy, w.cx + w.hx, w.cy + w.hy), t.skin));
      cpShapeSetFriction(s, 0);
      cpShapeSetElasticity(s, elasticity);
    }
    for (Vec2 p : spawnPoints(count)) {
      cpBody* body = cpSpaceAddBody(space_, cpBodyNew(0, 0));
      cpBodySetPosition(body, cpv(p.x, p.y));
      cpShape* s = cpCircleShapeNew(body, kRadius + t.skin, cpvzero);
      cpShapeSetMass(s, 3.14159265 * kRadius * kRadius);
      cpShapeSetFriction(s, 0);
      cpShapeSetElasticity(s, elasticity);
      cpSpaceAddShape(space_, s);
      bodies_.push_back(body);
    }
  }
  ~ChipmunkScene() override { freeBareSpace(space_, bodies_, hasty_); }
  void setGravity(Vec2 g) override {
    cpSpaceSetGravity(space_, cpv(g.x, g.y));
    for (cpBody* b : bodies_) {
      if (cpBodyIsSleeping(b)) cpBodyActivate(b);
    }
  }
  void step() override {
    if (hasty_)
      cpHastySpaceStep(space_, kDt);
    else
      cpSpaceStep(space_, kDt);
  }
  std::vector<Vec2> positions() const override {
    std::vector<Vec2> out;
    for (cpBody* b : bodies_) out.push_back({float(cpBodyGetPosition(b).x), float(cpBodyGetPosition(b).y)});
    return out;
  }

 private:
  cpSpace* space_;
  bool hasty_;
  std::vector<cpBody*> bodies_;
};

struct Box2dTuning {
  float scale = 1;  // simulation units per world unit: Box2D's slops and margins are fixed in its units
  bool continuous = true;
  int velocityIterations = 8, positionIterations = 3;
};

class Box2dScene final : public Scene {
 public:
  Box2dScene(int count, const Box2dTuning& t) : world_(b2Vec2(0, -kGravity * t.scale)), t_(t) {
    world_.SetContinuousPhysics(t.continuous);
    const float s = t.scale;
    b2BodyDef groundDef;
    b2Body* ground = world_.CreateBody(&groundDef);
    for (const Box& w : kWalls) {
      b2PolygonShape shape;
      shape.SetAsBox(w.hx * s, w.hy * s, b2Vec2(w.cx * s, w.cy * s), 0);
      b2FixtureDef fd;
      fd.shape = &shape;
      fd.friction = 0;
      fd.restitution = kBounciness;
      fd.restitutionThreshold = 1.f * s;
      ground->CreateFixture(&fd);
    }
    for (Vec2 p : spawnPoints(count)) {
      b2BodyDef bd;
      bd.type = b2_dynamicBody;
      bd.position = b2Vec2(p.x * s, p.y * s);
      b2Body* body = world_.CreateBody(&bd);
      b2CircleShape circle;
      circle.m_radius = kRadius * s;
      b2FixtureDef fd;
      fd.shape = &circle;
      fd.density = 1;
      fd.friction = 0;
      fd.restitution = kBounciness;
      fd.restitutionThreshold = 1.f * s;
      body->CreateFixture(&fd);
      bodies_.push_back(body);
    }
  }
  void setGravity(Vec2 g) override { world_.SetGravity(b2Vec2(g.x * t_.scale, g.y * t_.scale)); }
  void step() override { world_.Step(kDt, t_.velocityIterations, t_.positionIterations); }
  std::vector<Vec2> positions() const override {
    std::vector<Vec2> out;
    for (b2Body* b : bodies_) out.push_back({b->GetPosition().x / t_.scale, b->GetPosition().y / t_.scale});
    return out;
  }

 private:
  b2World world_;
  Box2dTuning t_;
  std::vector<b2Body*> bodies_;
};

// The same cup through PhysicsWorld. Each timed step also reads what the game reads: every moved pose
// (copied out as a transform sync would) and every event.
class LayerScene final : public Scene {
 public:
  explicit LayerScene(int count) : world_(engine::WorldDef{}) {
    const engine::MaterialId water = world_.createMaterial({.friction = 0, .bounciness = kBounciness});
    const engine::BodyId cup = world_.createBody({.type = engine::BodyType::Static});
    for (const Box& w : kWalls) {
      engine::ColliderDef def = engine::ColliderDef::box({2 * w.hx, 2 * w.hy}, {w.cx, w.cy});
      def.material = water;
      world_.createCollider(cup, def);
    }
    for (Vec2 p : spawnPoints(count)) {
      const engine::BodyId drop = world_.createBody({.position = p, .owner = bodies_.size()});
      engine::ColliderDef def = engine::ColliderDef::circle(kRadius);
      def.material = water;
      def.owner = bodies_.size();
      world_.createCollider(drop, def);
      bodies_.push_back(drop);
    }
    synced_.resize(bodies_.size());
  }
  void setGravity(Vec2 g) override { world_.setGravity(g); }
  void step() override {
    world_.step(kDt);
    for (const engine::BodyPose& pose : world_.movedBodies()) synced_[pose.owner] = {pose.position, pose.angleDegrees};
    for (const engine::ContactEvent& e : world_.events()) ownerSum_ += e.ownerA + e.ownerB;
    eventCount_ += long(world_.events().size());
    benchmark::DoNotOptimize(synced_.data());
    benchmark::DoNotOptimize(ownerSum_);
  }
  std::vector<Vec2> positions() const override {
    std::vector<Vec2> out;
    for (engine::BodyId b : bodies_) out.push_back(world_.position(b));
    return out;
  }
  long eventCount() const { return eventCount_; }

 private:
  struct Transform {
    Vec2 position;
    float angleDegrees = 0;
  };
  engine::PhysicsWorld world_;
  std::vector<engine::BodyId> bodies_;
  std::vector<Transform> synced_;
  long eventCount_ = 0;
  uint64_t ownerSum_ = 0;
};

// The same cup as scene objects: each drop an object with a Rigidbody, a CircleCollider and a
// component that hears its contacts, stepped through PhysicsSystem (transform sync, step, pose
// write-back, contact delivery), which is what the game's fixed step pays.
class ObjectsScene final : public Scene {
 public:
  explicit ObjectsScene(int count) {
    auto water = std::make_shared<engine::PhysicsMaterial2D>(0.f, kBounciness);
    engine::GameObject& cup = engine_.createObject("Cup");
    for (const Box& w : kWalls) {
      engine::GameObject& wall = engine_.createObject("Wall", &cup);
      wall.setActive(false);
      wall.transform().setLocalPosition({w.cx, w.cy, 0});
      wall.addComponent<engine::BoxCollider>({.size = {2 * w.hx, 2 * w.hy}, .sharedMaterial = water});
      wall.setActive(true);
    }
    engine::GameObject& drops = engine_.createObject("Drops");
    engine::GameObject& drop = engine_.createObject("Drop");
    drop.setActive(false);
    drop.setLayer(engine::Layers::kWater);
    drop.addComponent<engine::Rigidbody>().sharedMaterial = water;
    drop.addComponent<engine::CircleCollider>({.radius = kRadius});
    drop.addComponent<ContactCounter>();
    for (Vec2 p : spawnPoints(count)) {
      engine::GameObject& copy = engine_.instantiate(drop, &drops);
      copy.transform().setLocalPosition({p.x, p.y, 0});
      copy.setActive(true);
      drops_.push_back(&copy);
    }
  }
  void setGravity(Vec2 g) override { engine::Physics2D::setGravity(g); }
  void step() override { physics_.physicsStep(kDt); }
  std::vector<Vec2> positions() const override {
    std::vector<Vec2> out;
    for (const engine::GameObject* d : drops_) out.push_back(d->transform().position().xy());
    return out;
  }

 private:
  struct ContactCounter : engine::Behaviour<ContactCounter> {
    int contacts = 0;
    void onCollisionEnter(const engine::Collision&) override { ++contacts; }
  };
  engine::Engine engine_;
  engine::PhysicsSystem physics_{engine_, engine::WorldDef{}};  // the tuning of the bare scene it is set against
  std::vector<engine::GameObject*> drops_;
};

double settle(Scene& scene) {
  for (int i = 0; i < kSettleSteps; ++i) scene.step();
  return levelRatio(scene.positions());
}

double timedStep(Scene& scene, int step) {
  scene.setGravity(sloshGravity(step));
  const auto start = std::chrono::steady_clock::now();
  scene.step();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, std::size_t(p * v.size()))];
}

void runScene(benchmark::State& state, Scene& scene) {
  state.counters["level"] = settle(scene);
  std::vector<double> times;
  for (auto _ : state) {
    times.push_back(timedStep(scene, int(times.size())));
    state.SetIterationTime(times.back());
  }
  state.counters["median_ms"] = percentile(times, 0.5) * 1e3;
  state.counters["p90_ms"] = percentile(times, 0.9) * 1e3;
}

// What the layer uses inside, without the layer: the fair baseline for its overhead.
ChipmunkTuning layerTuning() {
  const engine::WorldDef def;
  return {.iterations = def.solverIterations,
          .skin = def.contactSkin,
          .slop = 2.0 * def.contactSkin,
          .sleepTime = def.sleepTime > 0 ? double(def.sleepTime) : INFINITY};
}

void BM_bare_chipmunk_default(benchmark::State& state) {
  ChipmunkScene scene(int(state.range(0)), ChipmunkTuning{});
  runScene(state, scene);
}

void BM_bare_chipmunk_tuned(benchmark::State& state) {
  ChipmunkScene scene(int(state.range(0)), layerTuning());
  runScene(state, scene);
}

// Levers on the tuned space: the spatial hash with cells one diameter wide, and the threaded solver.
void BM_bare_chipmunk_hash(benchmark::State& state) {
  ChipmunkTuning t = layerTuning();
  t.hashCell = 2 * kRadius;
  ChipmunkScene scene(int(state.range(0)), t);
  runScene(state, scene);
}

void BM_bare_chipmunk_threads(benchmark::State& state) {
  ChipmunkTuning t = layerTuning();
  t.threads = int(state.range(1));
  ChipmunkScene scene(int(state.range(0)), t);
  runScene(state, scene);
}

void BM_bare_box2d_default(benchmark::State& state) {
  Box2dScene scene(int(state.range(0)), Box2dTuning{});
  runScene(state, scene);
}

// Best found: circles five times larger inside, so Box2D's fixed 0.005 slop and 0.1 AABB margin are small
// next to them, and no continuous collision (its time-of-impact pass was the superlinear cost).
void BM_bare_box2d_tuned(benchmark::State& state) {
  Box2dScene scene(int(state.range(0)), Box2dTuning{.scale = 5, .continuous = false});
  runScene(state, scene);
}

void BM_layer(benchmark::State& state) {
  LayerScene scene(int(state.range(0)));
  runScene(state, scene);
  state.counters["events_per_step"] = double(scene.eventCount()) / double(state.iterations());
}

// A scene and tuned bare Chipmunk stepped alternately on identical cups, so that both see the same
// machine load: ratio = the scene's median / bare median.
void interleavedRatio(benchmark::State& state, Scene& measured) {
  ChipmunkScene bare(int(state.range(0)), layerTuning());
  state.counters["level"] = settle(measured);
  settle(bare);
  std::vector<double> measuredTimes, bareTimes;
  for (auto _ : state) {
    const int step = int(measuredTimes.size());
    if (step % 2 == 0) {
      bareTimes.push_back(timedStep(bare, step));
      measuredTimes.push_back(timedStep(measured, step));
    } else {
      measuredTimes.push_back(timedStep(measured, step));
      bareTimes.push_back(timedStep(bare, step));
    }
    state.SetIterationTime(measuredTimes.back());
  }
  const double measuredMedian = percentile(measuredTimes, 0.5), bareMedian = percentile(bareTimes, 0.5);
  state.counters["median_ms"] = measuredMedian * 1e3;
  state.counters["bare_median_ms"] = bareMedian * 1e3;
  state.counters["ratio"] = measuredMedian / bareMedian;
}

void BM_ratio_layer_to_chipmunk(benchmark::State& state) {
  LayerScene layer(int(state.range(0)));
  interleavedRatio(state, layer);
}

void BM_objects(benchmark::State& state) {
  ObjectsScene scene(int(state.range(0)));
  runScene(state, scene);
}

// Drops as scene objects against the bare backend.
void BM_ratio_objects_to_chipmunk(benchmark::State& state) {
  ObjectsScene objects(int(state.range(0)));
  interleavedRatio(state, objects);
}

void liquidSizes(benchmark::internal::Benchmark* b) {
  b->Arg(1000)->Arg(2000)->Arg(3000)->Iterations(kTimedSteps)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_bare_chipmunk_default)->Apply(liquidSizes);
BENCHMARK(BM_bare_chipmunk_tuned)->Apply(liquidSizes);
BENCHMARK(BM_bare_chipmunk_hash)->Apply(liquidSizes);
BENCHMARK(BM_bare_chipmunk_threads)
    ->ArgsProduct({{2000, 3000}, {1, 2, 4}})
    ->Iterations(kTimedSteps)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// Untuned Box2D takes minutes a step at 3000 circles (its continuous collision): up to 2000 only, so a
// run with repetitions finishes.
BENCHMARK(BM_bare_box2d_default)
    ->Arg(1000)
    ->Arg(2000)
    ->Iterations(kTimedSteps)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_bare_box2d_tuned)->Apply(liquidSizes);
BENCHMARK(BM_layer)->Apply(liquidSizes);
BENCHMARK(BM_ratio_layer_to_chipmunk)
    ->Arg(2000)
    ->Iterations(2 * kTimedSteps)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_objects)->Apply(liquidSizes);
BENCHMARK(BM_ratio_objects_to_chipmunk)
    ->Arg(2000)
    ->Iterations(2 * kTimedSteps)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
