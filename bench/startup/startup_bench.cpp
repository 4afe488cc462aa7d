// What the game does from its start to its first drawn frame, headless at the phone's 540 x 960,
// run by the game's own session: content registered, the engine and its systems made, the first
// scene built, the frames up to the one asked for drawn, and the quit that ends the run.
// Each start runs in a fresh child process, so nothing the game makes once and keeps for the
// process (sprites, sound clips, glyphs) is left over from an earlier start; the program is loaded
// already, so the dynamic linker is not in the figure.
// Counters: sprites = the procedural sprites made by the end of that frame; frames = the frames run.
#include "app/session.h"
#include "bench/support/child_run.h"
#include "engine/render/sprite_library.h"
#include "engine/scene/engine.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

struct StartupRun {
  double seconds = 0;
  double sprites = 0;
};

// One start of the game in a child process; nothing when the child failed or ended in another
// scene than `scene` (a start that fails shows as an error, and the game run by hand says why).
std::optional<StartupRun> startInChild(app::Options options, const std::string& scene) {
  std::string why;
  return bench_support::runInChild<StartupRun>(
      "bench_startup",
      [&](const char* folder, StartupRun& run) {
        options.dataDir = folder;
        const auto start = std::chrono::steady_clock::now();
        // Left to the process's exit, as the game's own end is not part of its start.
        auto* session = new app::Session(options);
        const int code = session->run();
        run = {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
               static_cast<double>(engine::SpriteLibrary::size())};
        return code == 0 && engine::Engine::current().scenes().activeSceneName() == scene;
      },
      why);
}

void startup(benchmark::State& state, const app::Options& options, const std::string& scene) {
  double sprites = 0;
  for (auto _ : state) {
    const auto run = startInChild(options, scene);
    if (!run) {
      state.SkipWithError(("the start did not reach a drawn \"" + scene + "\" frame").c_str());
      return;
    }
    state.SetIterationTime(run->seconds);
    sprites = run->sprites;
  }
  state.counters["sprites"] = sprites;
  state.counters["frames"] = *options.frames;
}

// The first frame the player sees: the Loading scene.
void BM_StartupToLoadingFrame(benchmark::State& state) { startup(state, {.headless = true, .frames = 1}, "Loading"); }
BENCHMARK(BM_StartupToLoadingFrame)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

// Straight into the first drink, as --scene GamePlay starts: the Loading scene's first frame picks
// the drink, the second builds GamePlay and draws it.
void BM_StartupToGamePlayFrame(benchmark::State& state) {
  startup(state, {.headless = true, .frames = 2, .scene = "GamePlay"}, "GamePlay");
}
BENCHMARK(BM_StartupToGamePlayFrame)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace
