// The gameplay scene's cost with thousands of drops: one 60 Hz frame of the real scene (its fixed
// steps, updates and contact callbacks) against the bare Chipmunk step of the same bodies, the same
// with the headless renderer, the drawn frame with the banners up against the same with them hidden,
// and a minute of both pipes pouring while the phone tilts back and forth.
// Also: how many drops each cup holds below its fill line in each physics world (bench_gameplay --capacity
// [--pictures DIR]), and the liquid's look in each (bench_gameplay --look, see look_bench.h).
//
// The pouring case takes what is drawn as its argument: 0 nothing, 2 the world and the UI.
// Counters: median_ms and p99_ms per frame (banner case: banner_up_median_ms, banner_hidden_median_ms
// and their ratio), bare_median_ms per bare step, ratio = frame median / bare
// step median, drops = live drops (mean over the run for the pouring case), peak_rss_mb = the process's
// peak resident memory so far.
#include "bench/gameplay/gameplay_stage.h"
#include "bench/gameplay/look_bench.h"
#include "content/templates/templates.h"
#include "core/GameController.h"
#include "engine/scene/time.h"
#include "game/CheckWaterLevel.h"
#include "sdk/ads/ad_stage.h"

#include "bench/bare_chipmunk.h"

#include <benchmark/benchmark.h>
#include <chipmunk/chipmunk.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using bench_gameplay::Stage;
using Clock = std::chrono::steady_clock;

using bench_gameplay::kLargestCupDrink;
constexpr int kSettledDrops = 2000;
constexpr int kTimedFrames = 300;

double seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

double peakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The same bodies straight on Chipmunk with the world's settings: the drops as circles, the cup's
// walls as static boxes, gravity and drag as the game has them untilted.
class BareScene {
 public:
  explicit BareScene(Stage& stage) : space_(newBareSpace()) {
    const engine::WorldDef def = engine::PhysicsSystem::tunedWorld();
    const double skin = def.contactSkin;
    const double dt = engine::Time::fixedDeltaTime();
    cpSpaceSetIterations(space_, def.solverIterations);
    cpSpaceSetCollisionSlop(space_, 2 * skin);
    cpSpaceSetSleepTimeThreshold(space_, INFINITY);
    cpSpaceSetGravity(space_, cpv(0, -20));
    cpSpaceSetDamping(space_, std::pow(1 / (1 + dt * stage.control().leftWaterSpawner->dropDrag), 1 / dt));
    const double elasticity = std::sqrt(0.2);
    cpBody* ground = cpSpaceGetStaticBody(space_);
    for (engine::GameObject* wall : stage.control().CupSpawner->transform().child(0)->transform().children()) {
      const auto* box = wall->getComponent<engine::BoxCollider>();
      const engine::Transform& t = wall->transform();
      const float hx = box->size().x / 2, hy = box->size().y / 2;
      cpVect corners[4];
      const engine::Vec2 local[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
      for (int i = 0; i < 4; ++i) {
        const engine::Vec2 w = t.transformPoint(local[i] + box->offset());
        corners[i] = cpv(w.x, w.y);
      }
      cpShape* shape = cpSpaceAddShape(space_, cpPolyShapeNewRaw(ground, 4, corners, skin));
      cpShapeSetFriction(shape, 0);
      cpShapeSetElasticity(shape, elasticity);
    }
    stage.forEachDrop([&](engine::GameObject& drop) {
      const double radius = content::kDropRadius * drop.transform().lossyScale().x;
      cpBody* body = cpSpaceAddBody(space_, cpBodyNew(0, 0));
      const engine::Vec3 p = drop.transform().position();
      cpBodySetPosition(body, cpv(p.x, p.y));
      cpShape* shape = cpCircleShapeNew(body, radius + skin, cpvzero);
      cpShapeSetMass(shape, 3.14159265 * radius * radius);
      cpShapeSetFriction(shape, 0);
      cpShapeSetElasticity(shape, elasticity);
      cpSpaceAddShape(space_, shape);
      bodies_.push_back(body);
    });
  }
  ~BareScene() { freeBareSpace(space_, bodies_); }
  BareScene(const BareScene&) = delete;
  BareScene& operator=(const BareScene&) = delete;
  void step() { cpSpaceStep(space_, engine::Time::fixedDeltaTime()); }

 private:
  cpSpace* space_;
  std::vector<cpBody*> bodies_;
};

// One frame of the settled scene against one bare step, alternately, so both see the same load.
void settledFrame(benchmark::State& state, Stage::Drawing drawing) {
  Stage stage(kLargestCupDrink, drawing);
  stage.fillAndSettle(kSettledDrops);
  BareScene bare(stage);
  for (int i = 0; i < 50; ++i) bare.step();  // let the copy settle into its own contacts
  std::vector<double> frames, steps;
  for (auto _ : state) {
    auto start = Clock::now();
    stage.frame();
    frames.push_back(seconds(start));
    start = Clock::now();
    bare.step();
    steps.push_back(seconds(start));
    state.SetIterationTime(frames.back());
  }
  state.counters["median_ms"] = percentile(frames, 0.5) * 1e3;
  state.counters["p99_ms"] = percentile(frames, 0.99) * 1e3;
  state.counters["bare_median_ms"] = percentile(steps, 0.5) * 1e3;
  state.counters["ratio"] = percentile(frames, 0.5) / percentile(steps, 0.5);
  state.counters["drops"] = stage.liveDrops();
  state.counters["peak_rss_mb"] = peakMegabytes();
}

void BM_settled_frame(benchmark::State& state) { settledFrame(state, Stage::Drawing::None); }
void BM_settled_frame_rendered(benchmark::State& state) { settledFrame(state, Stage::Drawing::World); }
void BM_settled_frame_rendered_with_ui(benchmark::State& state) { settledFrame(state, Stage::Drawing::WorldAndUi); }

// Both pipes pour without a break while the phone rolls from side to side every four seconds, so
// the liquid sloshes over the rims and leaves the screen.
void BM_pouring_tilted_minute(benchmark::State& state) {
  Stage stage(kLargestCupDrink, static_cast<Stage::Drawing>(state.range(0)));
  std::vector<double> frames;
  double dropSum = 0;
  for (auto _ : state) {
    const double t = static_cast<double>(frames.size()) / 60;
    const float roll = static_cast<float>(0.6 * std::sin(2 * 3.14159265 * t / 4));
    engine::Input::setAcceleration({roll, -std::sqrt(1 - roll * roll), 0});
    stage.keepPouring();
    const auto start = Clock::now();
    stage.frame();
    frames.push_back(seconds(start));
    state.SetIterationTime(frames.back());
    dropSum += stage.liveDrops();
  }
  state.counters["median_ms"] = percentile(frames, 0.5) * 1e3;
  state.counters["p99_ms"] = percentile(frames, 0.99) * 1e3;
  state.counters["drops"] = dropSum / static_cast<double>(frames.size());
  state.counters["peak_rss_mb"] = peakMegabytes();
}

// The settled frame drawn with its UI while the banners are up, against the same frame with them
// hidden: blocks of frames alternate so both see the same load. The banners load, show, hide and
// refresh as in play (the collapsible one refreshes 5 s after its load). The argument: 1 keeps the
// collapsible banner expanded as it opens after a load, 0 collapses it as a player would.
void BM_settled_frame_banner(benchmark::State& state) {
  constexpr int kBlock = 20;
  Stage stage(kLargestCupDrink, Stage::Drawing::WorldAndUi);
  stage.fillAndSettle(kSettledDrops);
  AdsController& ads = *GameController::Instance->adsController;
  ads.CallInitBannerAdmob();
  for (int i = 0; i < 60; ++i) stage.frame();  // loaded and shown
  const bool expanded = state.range(0) != 0;
  if (!expanded) sdk::AdStage::get().collapseCollapsibleBanner();
  std::vector<double> up, hidden;
  bool bannerUp = true;
  int inBlock = 0;
  for (auto _ : state) {
    if (++inBlock > kBlock) {
      inBlock = 1;
      bannerUp = !bannerUp;
      if (bannerUp)
        ads.ShowBanner();
      else
        ads.DestroyBanner();
      // A refresh reopens the collapsible banner expanded; the player has collapsed it again since.
      if (!expanded) sdk::AdStage::get().collapseCollapsibleBanner();
    }
    const auto start = Clock::now();
    stage.frame();
    (bannerUp ? up : hidden).push_back(seconds(start));
    state.SetIterationTime(seconds(start));
  }
  state.counters["banner_up_median_ms"] = percentile(up, 0.5) * 1e3;
  state.counters["banner_hidden_median_ms"] = percentile(hidden, 0.5) * 1e3;
  state.counters["ratio"] = percentile(up, 0.5) / percentile(hidden, 0.5);
  state.counters["drops"] = stage.liveDrops();
}

BENCHMARK(BM_settled_frame)->Iterations(kTimedFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_settled_frame_rendered)->Iterations(kTimedFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_settled_frame_rendered_with_ui)->Iterations(kTimedFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_settled_frame_banner)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(4 * kTimedFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_pouring_tilted_minute)
    ->Arg(0)
    ->Arg(2)
    ->Iterations(60 * 60)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Pours both pipes into the drink's start cup until the level sensor reports it full, then counts
// the drops below the fill line once the last of the stream has landed; one_pour = the seconds until
// one pour of both pipes fills it (-1: it does not). With a folder, also a picture of each full cup.
// Seconds until the sensor reports the cup full after one pour of both pipes (each stops by itself
// at its budget), or -1 when it is not full 6 s after the pour.
double onePourFills(const std::string& drink, const engine::WorldDef& world) {
  Stage stage(drink, Stage::Drawing::None, world);
  stage.keepPouring();
  int lastPouring = 0;
  for (int frames = 1; frames - lastPouring < 6 * 60; ++frames) {
    stage.frame();
    if (stage.control().checkWaterLevel->WaterLevelEnough()) return frames / 60.0;
    if (stage.control().leftWaterSpawner->IsSpawning() || stage.control().rightWaterSpawner->IsSpawning())
      lastPouring = frames;
  }
  return -1;
}

void measureCapacity(const char* pictures) {
  bench_gameplay::registerContentOnce();
  std::printf("%-11s %-6s %8s %8s %8s %9s\n", "world", "cup", "drops", "seconds", "above", "one_pour");
  for (const bench_gameplay::WorldChoice& choice : bench_gameplay::worldChoices()) {
    int drink = 1;
    for (const content::CupDesign& design : content::cupDesigns()) {
      const std::string drinkId = std::to_string(drink++);
      int atFull = 0, above = 0, frames = 0;
      {
        Stage stage(drinkId, pictures ? Stage::Drawing::WorldAndUi : Stage::Drawing::None, choice.world);
        while (!stage.control().checkWaterLevel->WaterLevelEnough() && frames < 60 * 40) {
          stage.keepPouring();
          stage.frame();
          ++frames;
        }
        atFull = stage.dropsBelowFillLine();
        stage.stopPouring();
        for (int i = 0; i < 90; ++i) stage.frame();
        above = stage.liveDrops() - stage.dropsBelowFillLine();
        std::string error;
        const std::string file = std::string(choice.name) + "-" + std::string(design.name) + ".png";
        if (pictures && !stage.renderer->screenshot(std::filesystem::path(pictures) / file, &error))
          std::fprintf(stderr, "no picture: %s\n", error.c_str());
      }
      std::printf("%-11s %-6.*s %8d %8.1f %8d %9.1f\n", choice.name, static_cast<int>(design.name.size()),
                  design.name.data(), atFull, frames / 60.0, above, onePourFills(drinkId, choice.world));
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--capacity") == 0) {
      measureCapacity(i + 2 < argc && std::strcmp(argv[i + 1], "--pictures") == 0 ? argv[i + 2] : nullptr);
      return 0;
    } else if (std::strcmp(argv[i], "--look") == 0) {
      bench_gameplay::printLook(std::vector<std::string>(argv + i + 1, argv + argc));
      return 0;
    }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
