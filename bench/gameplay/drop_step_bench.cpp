// The physics step alone, in each physics world of worldChoices(), from one and the same state: the
// largest cup is poured (widened for 3000 drops) in the game, then its walls and drops, with their
// velocities, are copied into one bare world of each kind, and the worlds are stepped in turn while
// gravity follows the phone rolling from side to side (peak 0.5, through the tilt controller's own
// rule). Stepping in turn puts every world under the same machine load. Counters, in ms: median and p99
// of each world's step (<world>_median_ms, <world>_p99_ms) and each world's median over the first's
// (<world>_ratio).
#include "bench/gameplay/gameplay_stage.h"
#include "content/templates/templates.h"
#include "engine/scene/layers.h"
#include "engine/scene/time.h"
#include "game/TiltController.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using bench_gameplay::Stage;

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

// The stage's cup walls and drops in a world of their own.
std::unique_ptr<engine::PhysicsWorld> copyOf(Stage& stage, const engine::WorldDef& worldDef) {
  auto world = std::make_unique<engine::PhysicsWorld>(worldDef);
  const float drag = stage.control().leftWaterSpawner->dropDrag;
  const engine::MaterialId water = world->createMaterial({.friction = 0, .bounciness = 0.2f});
  const engine::BodyId cup = world->createBody({.type = engine::BodyType::Static});
  for (engine::GameObject* wall : stage.control().CupSpawner->transform().child(0)->transform().children()) {
    const auto* box = wall->getComponent<engine::BoxCollider>();
    const engine::Transform& t = wall->transform();
    const engine::Vec2 h = box->size() * 0.5f, o = box->offset();
    engine::ColliderDef def = engine::ColliderDef::polygon(
        {t.transformPoint(o + engine::Vec2{-h.x, -h.y}), t.transformPoint(o + engine::Vec2{h.x, -h.y}),
         t.transformPoint(o + engine::Vec2{h.x, h.y}), t.transformPoint(o + engine::Vec2{-h.x, h.y})});
    def.layer = content::gameplay::kCupLayer;
    world->createCollider(cup, def);
  }
  uint64_t owner = 1;
  stage.forEachDrop([&](engine::GameObject& drop) {
    const auto* rb = drop.getComponent<engine::Rigidbody>();
    const engine::BodyId body = world->createBody({.position = drop.transform().position().xy(),
                                                   .velocity = rb ? rb->velocity() : engine::Vec2{},
                                                   .linearDrag = drag,
                                                   .angularDrag = drag,
                                                   .owner = owner});
    engine::ColliderDef def =
        engine::ColliderDef::circle(content::kDropRadius * std::abs(drop.transform().lossyScale().x));
    def.layer = engine::Layers::kWater;
    def.material = water;
    def.owner = owner++;
    world->createCollider(body, def);
  });
  return world;
}

void BM_drop_step(benchmark::State& state) {
  const int target = static_cast<int>(state.range(0));
  const std::vector<bench_gameplay::WorldChoice> choices = bench_gameplay::worldChoices();
  std::vector<std::unique_ptr<engine::PhysicsWorld>> worlds;
  float dt = 0;
  {
    // Poured as Chipmunk's drops pour (the most drops in the cup), whatever the game's default.
    Stage stage(bench_gameplay::kLargestCupDrink, Stage::Drawing::None, choices.front().world);
    if (target > 2600) stage.widenCup();
    stage.fillTo(target);
    for (const bench_gameplay::WorldChoice& c : choices) worlds.push_back(copyOf(stage, c.world));
    dt = engine::Time::fixedDeltaTime();
  }
  std::vector<std::vector<double>> times(worlds.size());
  int step = 0;
  for (auto _ : state) {
    const double t = step * dt;
    const float roll = static_cast<float>(0.5 * std::sin(2 * 3.14159265 * t / 3));
    const engine::Vec2 gravity = TiltController::TiltFor({roll, -std::sqrt(1 - roll * roll), 0}).gravity;
    // A different world goes first each step.
    for (size_t k = 0; k < worlds.size(); ++k) {
      const size_t w = (k + static_cast<size_t>(step)) % worlds.size();
      worlds[w]->setGravity(gravity);
      const auto start = std::chrono::steady_clock::now();
      worlds[w]->step(dt);
      times[w].push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetIterationTime(times[0].back() / 1e3);
    ++step;
  }
  for (size_t w = 0; w < worlds.size(); ++w) {
    const std::string name = choices[w].name;
    state.counters[name + "_median_ms"] = percentile(times[w], 0.5);
    state.counters[name + "_p99_ms"] = percentile(times[w], 0.99);
    state.counters[name + "_ratio"] = percentile(times[w], 0.5) / percentile(times[0], 0.5);
  }
  state.counters["drops"] = static_cast<double>(worlds[0]->bodyCount() - 1);
}

BENCHMARK(BM_drop_step)
    ->ArgName("drops")
    ->Arg(250)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(2600)
    ->Arg(3000)
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
