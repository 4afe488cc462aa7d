// How the drawn gameplay frame grows with the drops: the real GamePlay scene in the largest cup at
// 250, 500, 1000 and 2000 drops, the cup full to its rim (2600 poured, some spill; its level sensor
// reports full at about 1700), and 3000 drops in the same cup widened to hold them (a test container), each settled (argument 1: 0)
// and sloshing as the phone rolls gently from side to side (1). The world and the UI are drawn
// between the steps as in the game.
// Counters: median and p99 per frame of the logic (input, fixed steps, physics, updates), the world
// pass, the UI pass and the whole frame, in ms; drops = live drops at the end (a full cup spills a
// little); level = the settled liquid's surface, the height below which 98% of the drops lie, in
// world units (the fill line is at 0).
#include "bench/gameplay/gameplay_stage.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using bench_gameplay::Stage;

constexpr const char* kLargestCupDrink = "7";
constexpr int kFullCup = 2600;       // the largest cup's whole capacity
constexpr int kWideCupDrops = 3000;  // more than the largest cup holds: the cup is widened for it
constexpr int kSettleFrames = 60 * 4;
constexpr int kTimedFrames = 480;

double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

double surfaceHeight(Stage& stage) {
  std::vector<double> heights;
  stage.forEachDrop([&](engine::GameObject& d) { heights.push_back(d.transform().position().y); });
  return heights.empty() ? 0 : percentile(heights, 0.98);
}

// Pours until the target is reached, then lets the stream land and the pile settle.
void fillTo(Stage& stage, int target) {
  for (int frames = 0; stage.liveDrops() < target && frames < 60 * 60; ++frames) {
    stage.keepPouring();
    stage.frame();
  }
  stage.stopPouring();
  for (int i = 0; i < kSettleFrames; ++i) stage.frame();
}

void BM_gameplay_frame(benchmark::State& state) {
  const int target = static_cast<int>(state.range(0));
  const bool sloshing = state.range(1) != 0;
  Stage stage(kLargestCupDrink, Stage::Drawing::WorldAndUi);
  if (target == kWideCupDrops) {
    // The cup's root, scaled: its walls follow (colliders rebuild on a scale change).
    engine::Transform& cup = stage.control().CupSpawner->transform().child(0)->transform();
    cup.setLocalScale({1.3f, 1.1f, 1});
  }
  fillTo(stage, target);
  const double level = surfaceHeight(stage);
  if (const char* pictures = std::getenv("BENCH_PICTURES")) {
    std::string error;
    stage.renderer->screenshot(std::filesystem::path(pictures) / ("drops-" + std::to_string(target) + ".png"), &error);
  }

  std::vector<double> logic, world, ui, whole;
  for (auto _ : state) {
    if (sloshing) {
      const double t = static_cast<double>(whole.size()) / 60;
      const float roll = static_cast<float>(0.3 * std::sin(2 * 3.14159265 * t / 3));
      engine::Input::setAcceleration({roll, -std::sqrt(1 - roll * roll), 0});
    }
    stage.frame();
    const bench_gameplay::FramePhases& p = stage.phases();
    logic.push_back(p.logicMs());
    world.push_back(p.worldMs());
    ui.push_back(p.uiMs());
    whole.push_back(p.wholeMs);
    state.SetIterationTime(p.wholeMs / 1e3);
  }
  engine::Input::setAcceleration({0, -1, 0});
  for (const auto& [name, samples] : {std::pair{"logic", &logic}, {"world", &world}, {"ui", &ui}, {"frame", &whole}}) {
    state.counters[std::string(name) + "_median_ms"] = percentile(*samples, 0.5);
    state.counters[std::string(name) + "_p99_ms"] = percentile(*samples, 0.99);
  }
  state.counters["drops"] = stage.liveDrops();
  state.counters["level"] = level;
}

BENCHMARK(BM_gameplay_frame)
    ->ArgNames({"drops", "sloshing"})
    ->ArgsProduct({{250, 500, 1000, 2000, kFullCup, kWideCupDrops}, {0}})
    ->Args({kFullCup, 1})
    ->Args({kWideCupDrops, 1})
    ->Iterations(kTimedFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
