// vondrake: the game. A window by default; --headless runs the same loop at exactly 1/60 s a frame
// without sleeping, so scripted runs are repeatable.
#include "app/command_line.h"
#include "content/content.h"
#include "engine/log/log.h"
#include "engine/math/random.h"
#include "engine/scene/engine.h"
#include "engine/script/script.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/prefs_store.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

namespace {

std::atomic<bool> g_interrupted{false};

void onSignal(int) { g_interrupted = true; }

constexpr float kHeadlessFrame = 1.f / 60.f;

int run(const app::Options& options) {
  engine::Random::seed(options.seed);
  content::registerContent();

  engine::ScriptRunner script;
  engine::Engine engine;
  engine::addCoreCommands(script, engine);
  if (options.script) {
    std::string error;
    const auto text = engine::readWholeFile(*options.script, &error);
    if (!text) {
      std::fprintf(stderr, "vondrake: cannot read the script: %s\n", error.c_str());
      return 2;
    }
    if (!script.load(*text, &error)) {
      std::fprintf(stderr, "vondrake: %s\n%s\n", error.c_str(), app::usage());
      return 2;
    }
  }

  const std::filesystem::path dataFolder = engine::resolveDataFolder(options.dataDir);
  engine.setDataFolder(dataFolder);
  engine.setPrefs(engine::PrefsStore::open(dataFolder / "prefs.sqlite3"));

  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);

  engine.start("Loading");
  const double limitSeconds = options.seconds.value_or(-1);
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  for (int frame = 0;; ++frame) {
    if (options.frames && frame >= *options.frames) break;
    if (limitSeconds >= 0 && engine.time().realtimeSinceStartup + 1e-9 >= limitSeconds) break;
    script.runDue(engine.time().realtimeSinceStartup);
    if (script.outcome().failed || script.quitRequested() || g_interrupted || engine.quitRequested()) break;
    float delta = kHeadlessFrame;
    if (!options.headless) {
      // Real time, capped at the target frame rate.
      const auto frameLength = std::chrono::duration<double>(1.0 / std::max(engine.time().targetFrameRate, 1));
      std::this_thread::sleep_until(last + std::chrono::duration_cast<Clock::duration>(frameLength));
      const auto now = Clock::now();
      delta = std::chrono::duration<float>(now - last).count();
      last = now;
    }
    engine.frame(delta);
  }
  // Commands due at the very end of the run (a final expect) still run.
  if (!script.outcome().failed && !script.quitRequested()) script.runDue(engine.time().realtimeSinceStartup);
  engine.quit();

  if (script.outcome().failed) {
    std::fprintf(stderr, "vondrake: %s\n", script.outcome().message.c_str());
    return script.outcome().exitCode;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  auto parsed = app::parseCommandLine(argc, argv);
  if (auto* error = std::get_if<app::UsageError>(&parsed)) {
    std::fprintf(stderr, "vondrake: %s\n%s\n", error->message.c_str(), app::usage());
    return 2;
  }
  return run(std::get<app::Options>(parsed));
}
