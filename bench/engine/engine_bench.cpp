// The engine core on the game's scale: a few thousand drops, each an object with three components.
#include "engine/scene/engine.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

// Stand-ins for a drop's components: one with a per-frame check, one reacting per physics step,
// one with state only.
struct Bounds : Behaviour<Bounds> {
  float minY = -10;
  int exits = 0;
  void update() override {
    if (transform().localPosition().y < minY) ++exits;
  }
};
struct Tilt : Behaviour<Tilt> {
  float gravity = 0;
  void fixedUpdate() override { gravity += 0.01f; }
};
struct Mixer : Behaviour<Mixer> {
  Color color;
  bool mix = true;
};

GameObject& dropTemplate(Engine& engine) {
  GameObject& drop = engine.createObject("Drop");
  drop.setActive(false);
  drop.addComponent<Bounds>();
  drop.addComponent<Tilt>();
  drop.addComponent<Mixer>();
  return drop;
}

void InstantiateAndDestroy3000(benchmark::State& state) {
  Engine engine;
  GameObject& drop = dropTemplate(engine);
  for (auto _ : state) {
    state.PauseTiming();
    GameObject& parent = engine.createObject("Drops");
    state.ResumeTiming();
    for (int i = 0; i < 3000; ++i) engine.instantiate(drop, &parent).setActive(true);
    engine.destroy(parent);
    engine.frame(0);
  }
  state.SetItemsProcessed(state.iterations() * 3000);
}
BENCHMARK(InstantiateAndDestroy3000)->Unit(benchmark::kMillisecond);

void FrameOver3000Components(benchmark::State& state) {
  Engine engine;
  GameObject& drop = dropTemplate(engine);
  drop.setActive(true);
  for (int i = 0; i < 999; ++i) engine.instantiate(drop);
  engine.frame(0.02f);                       // starts
  for (auto _ : state) engine.frame(0.02f);  // one fixed step and one update each
  state.counters["components"] = 3000;
}
BENCHMARK(FrameOver3000Components)->Unit(benchmark::kMicrosecond);

}  // namespace
