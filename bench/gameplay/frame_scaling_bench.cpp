// How the drawn gameplay frame grows with the drops: the real GamePlay scene in the largest cup at
// 250, 500, 1000 and 2000 drops, the cup full to its rim (2600 poured, some spill; its level sensor
// reports full at about 1700), and 3000 drops in the same cup widened to hold them (a test container), each settled
// (argument 1: 0) and sloshing as the phone rolls from side to side (1), in each physics world of
// worldChoices() (argument 2). The roll peaks at 0.5: the tilt controller turns gravity only above 0.3, so a
// gentler roll would never slosh. The world and the UI are drawn each
// frame as in the game, while the physics takes the frame's last step on a worker. Counters: median and p99 per frame
// of the logic (the frame less its drawing: input, updates and whatever of the physics the drawing does not hide), the
// world pass, the UI pass, the whole frame and the backend's solve of each physics step (step: when it outlasts the
// drawing, the frame waits for it), in ms; cpu_ms = the process's CPU time a frame, all threads; drops = live drops
// at the end (a full cup spills a little); level
// = the settled liquid's surface, the height below which 98% of the drops lie, in world units (the fill line is at 0);
// colour_spread = how far the drops' colours lie from their mean after the timed frames (mixing goes on while drops
// touch anew).
#include "bench/gameplay/gameplay_stage.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using bench_gameplay::Stage;

using bench_gameplay::kLargestCupDrink;
constexpr int kFullCup = 2600;       // the largest cup's whole capacity
constexpr int kWideCupDrops = 3000;  // more than the largest cup holds: the cup is widened for it
constexpr int kTimedFrames = 480;

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

// How far the drops' colours lie from their mean, as a mean distance in RGB (0: all one colour): a
// fingerprint of how far mixing has gone.
double colourSpread(Stage& stage) {
  static const int id = engine::Material::propertyToId(engine::kDropColorProperty);
  std::vector<engine::Color> colours;
  stage.forEachDrop([&](engine::GameObject& d) {
    if (const auto* r = d.getComponent<engine::SpriteRenderer>())
      if (const auto& m = r->sharedMaterial()) colours.push_back(m->getColor(id));
  });
  if (colours.empty()) return 0;
  engine::Color mean{0, 0, 0, 0};
  for (const engine::Color& c : colours) mean.r += c.r, mean.g += c.g, mean.b += c.b;
  const auto n = static_cast<float>(colours.size());
  mean.r /= n, mean.g /= n, mean.b /= n;
  double spread = 0;
  for (const engine::Color& c : colours)
    spread +=
        std::sqrt((c.r - mean.r) * (c.r - mean.r) + (c.g - mean.g) * (c.g - mean.g) + (c.b - mean.b) * (c.b - mean.b));
  return spread / n;
}

double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double surfaceHeight(Stage& stage) {
  std::vector<double> heights;
  stage.forEachDrop([&](engine::GameObject& d) { heights.push_back(d.transform().position().y); });
  return heights.empty() ? 0 : percentile(heights, 0.98);
}

void BM_gameplay_frame(benchmark::State& state) {
  const int target = static_cast<int>(state.range(0));
  const bool sloshing = state.range(1) != 0;
  const bench_gameplay::WorldChoice choice = bench_gameplay::worldChoices().at(static_cast<size_t>(state.range(2)));
  state.SetLabel(choice.name);
  Stage stage(kLargestCupDrink, Stage::Drawing::WorldAndUi, choice.world);
  if (target == kWideCupDrops) stage.widenCup();
  stage.fillTo(target);
  const double level = surfaceHeight(stage);
  if (const char* pictures = std::getenv("BENCH_PICTURES")) {
    std::string error;
    stage.renderer->screenshot(std::filesystem::path(pictures) / ("drops-" + std::to_string(target) + ".png"), &error);
  }

  std::vector<double> logic, world, ui, whole, step;
  const double cpuBefore = cpuSeconds();
  for (auto _ : state) {
    if (sloshing) {
      const double t = static_cast<double>(whole.size()) / 60;
      bench_gameplay::setRoll(static_cast<float>(0.5 * std::sin(2 * 3.14159265 * t / 3)));
    }
    const uint64_t stepsBefore = stage.physics.world().stepsTaken();
    stage.frame();
    if (stage.physics.world().stepsTaken() != stepsBefore)
      step.push_back(stage.physics.world().lastStepSeconds() * 1e3);
    const bench_gameplay::FramePhases& p = stage.phases();
    logic.push_back(p.logicMs());
    world.push_back(p.worldMs());
    ui.push_back(p.uiMs());
    whole.push_back(p.wholeMs);
    state.SetIterationTime(p.wholeMs / 1e3);
  }
  state.counters["cpu_ms"] = (cpuSeconds() - cpuBefore) * 1e3 / static_cast<double>(whole.size());
  engine::Input::setAcceleration({0, -1, 0});
  for (const auto& [name, samples] :
       {std::pair{"logic", &logic}, {"world", &world}, {"ui", &ui}, {"frame", &whole}, {"step", &step}}) {
    state.counters[std::string(name) + "_median_ms"] = percentile(*samples, 0.5);
    state.counters[std::string(name) + "_p99_ms"] = percentile(*samples, 0.99);
  }
  state.counters["drops"] = stage.liveDrops();
  state.counters["level"] = level;
  state.counters["colour_spread"] = colourSpread(stage);
}

// Heap in use (malloc's overhead included) for each drop of a settled pile of 2000 in the largest
// cup: its object, components and material, its physics body and shape, their contacts and index
// entries, measured as the difference from the same scene before the pour.
void BM_BytesPerDrop(benchmark::State& state) {
  const bench_gameplay::WorldChoice choice = bench_gameplay::worldChoices().at(static_cast<size_t>(state.range(0)));
  state.SetLabel(choice.name);
  for (auto _ : state) {
    Stage stage(kLargestCupDrink, Stage::Drawing::None, choice.world);
    for (int i = 0; i < 60; ++i) stage.frame();
    const double before = static_cast<double>(mallinfo2().uordblks);
    stage.fillTo(2000);
    state.counters["bytes_per_drop"] = (static_cast<double>(mallinfo2().uordblks) - before) / stage.liveDrops();
    state.counters["drops"] = stage.liveDrops();
  }
}
void worldArgs(benchmark::internal::Benchmark* b) {
  for (int i = 0; i < static_cast<int>(bench_gameplay::worldChoices().size()); ++i) b->Arg(i);
}
BENCHMARK(BM_BytesPerDrop)->ArgName("world")->Apply(worldArgs)->Iterations(1)->Unit(benchmark::kMillisecond);

// Worlds innermost, so the cases of one size run back to back.
void frameArgs(benchmark::internal::Benchmark* b) {
  const int worlds = static_cast<int>(bench_gameplay::worldChoices().size());
  for (int drops : {250, 500, 1000, 2000, kFullCup, kWideCupDrops})
    for (int w = 0; w < worlds; ++w) b->Args({drops, 0, w});
  for (int drops : {kFullCup, kWideCupDrops})
    for (int w = 0; w < worlds; ++w) b->Args({drops, 1, w});
}
BENCHMARK(BM_gameplay_frame)
    ->ArgNames({"drops", "sloshing", "world"})
    ->Apply(frameArgs)
    ->Iterations(kTimedFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
