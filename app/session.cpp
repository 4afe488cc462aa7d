/*
 * Builds the engine and its systems in the constructor, drives them frame by frame in run(), and
 * unhooks them in the destructor. Each pass of the loop sets the device clock, runs the script
 * commands that are due, then steps the engine, so a command acts before the frame it is timed
 * for. Failures arrive by two ways, the script's outcome and failure_, and run() turns them into
 * one message and exit code after the loop.
 */
#include "app/session.h"

#include "content/content.h"
#include "engine/input/screen.h"
#include "engine/log/log.h"
#include "engine/math/random.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/data_folder.h"
#include "engine/ui/ui_commands.h"
#include "sdk/ads/ad_stage.h"
#include "sdk/stand_in.h"

#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

namespace app {
namespace {

// The handler only sets this flag, since little else is allowed in a signal handler. The loop
// reads it once a frame, so Ctrl+C still passes through the normal end of the run.
std::atomic<bool> g_interrupted{false};
void onSignal(int) { g_interrupted = true; }

constexpr float kHeadlessFrame = 1.f / 60.f;
// Far more than any script needs; a link to an endless device stops here.
constexpr size_t kMaxScriptBytes = size_t{16} << 20;

}  // namespace

Session::Session(const Options& options) : options_(options) {
  engine::Random::seed(options_.seed);
  engine::Screen::setSimulatedTopInset(options_.safeAreaTop);
  content::registerContent();

  const std::filesystem::path dataFolder = engine::resolveDataFolder(options_.dataDir);
  engine_.setDataFolder(dataFolder);
  engine_.setPrefs(engine::PrefsStore::open(dataFolder / "prefs.sqlite3"));

  // Input reaches the UI through the event pump, so the UI system comes after the platform.
  // One mouse cannot hold both pour controls: the title tells desktop players the keys.
  platform_ = engine::Platform::create(
      engine_, {.headless = options_.headless, .title = "Vondrake - hold A and L to pour both pipes"});
  // A headless run steps faster than the wall clock, so dates the game compares (ad cooldowns and
  // expiry, day counters) follow its own time instead; a window keeps the real clock.
  if (platform_->headless()) {
    // Also reached when no display opened and --headless was not given; --clock is then absent and
    // the clock starts at the current time.
    clockStart_ = options_.clock.value_or(engine::DateTime::utcNow()).toUniversalTime();
    advanceDeviceClock();
  }
  ui_ = std::make_unique<engine::UiSystem>(engine_);
  engine_.addSystem(*ui_);
  uiPass_ = platform_->renderSystem().addScreenPass(0, [this](engine::Painter& p) { ui_->draw(p); });
  engine::WorldDef world = engine::PhysicsSystem::tunedWorld();
  if (options_.dropSolver) world.dropSolver = *options_.dropSolver;
  physics_ = std::make_unique<engine::PhysicsSystem>(engine_, world);
  audio_ = std::make_unique<engine::AudioSystem>(engine_, !platform_->headless());

  engine::addCoreCommands(script_, engine_);
  engine::addUiCommands(script_, engine_, *ui_);
  addSessionCommands();
}

Session::~Session() {
  // The pass and the engine both refer to ui_, which is destroyed before platform_ and engine_
  // because members go in reverse order, so it must be taken out of them first.
  platform_->renderSystem().removeScreenPass(uiPass_);
  engine_.removeSystem(*ui_);
  // The override is shared by the whole process and would outlive this session.
  if (clockStart_) engine::DateTime::setNowOverride(std::nullopt);
}

void Session::advanceDeviceClock() {
  // Counts from the fixed start each time, so rounding doesn't build up: a start at 09:30:00 and
  // 90 s of run read 09:31:30.
  if (clockStart_) engine::DateTime::setNowOverride(clockStart_->addSeconds(engine_.time().realtimeSinceStartup));
}

void Session::addSessionCommands() {
  // The app going to the background and coming back, as a phone's home button would do it.
  script_.addCommand("pause", engine::ScriptRunner::argCount(0, 0), [this](const engine::ScriptCommand&) {
    // An empty string reports success, as the screenshot command below shows with its error text.
    // resume undoes these two steps in reverse order.
    engine_.setApplicationFocused(false);
    engine_.setApplicationPaused(true);
    return std::string();
  });
  script_.addCommand("resume", engine::ScriptRunner::argCount(0, 0), [this](const engine::ScriptCommand&) {
    engine_.setApplicationPaused(false);
    engine_.setApplicationFocused(true);
    return std::string();
  });
  script_.addCommand("screenshot", engine::ScriptRunner::argCount(1, 1), [this](const engine::ScriptCommand& c) {
    std::string error;
    return platform_->screenshot(c.args[0], &error) ? std::string() : "could not write the screenshot: " + error;
  });
}

bool Session::loadScript() {
  if (!options_.script) return true;
  std::string error;
  const auto text = engine::readWholeFile(*options_.script, &error, nullptr, kMaxScriptBytes);
  if (!text) {
    std::fprintf(stderr, "vondrake: cannot read the script: %s\n", error.c_str());
    return false;
  }
  if (!script_.load(*text, &error)) {
    std::fprintf(stderr, "vondrake: %s: %s\n%s\n", options_.script->c_str(), error.c_str(), usage());
    return false;
  }
  return true;
}

bool Session::loadServices() {
  // Opened before the settings are read, so a run that fails on a bad settings file still leaves
  // its run_started line.
  sdk::ServiceLog::appendTo(engine_.dataFolder() / "services-log.jsonl");
  // Where one run's lines start in the appended file.
  sdk::ServiceLog::call("app", "run_started",
                        {{"services", options_.services ? options_.services->string() : "defaults"}});
  if (!options_.services) return true;
  try {
    sdk::ServiceSettings::load(*options_.services);
  } catch (const sdk::SettingsError& e) {
    std::fprintf(stderr, "vondrake: bad services settings: %s\n", e.what());
    return false;
  }
  return true;
}

bool Session::takeScreenshot(const std::filesystem::path& path) {
  std::string error;
  if (platform_->screenshot(path, &error)) return true;
  failure_ = "could not write the screenshot " + path.string() + ": " + error;
  return false;
}

int Session::run() {
  if (!loadScript() || !loadServices()) return 2;
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);

  engine_.start("Loading");
  if (options_.scene && !content::startScene(engine_, *options_.scene, options_.drink, options_.mode)) return 2;

  const bool headless = platform_->headless();
  sdk::AdStage::setHeadless(headless);
  if (headless && !options_.headless) engine::log::warn("No display could open: running headless");
  // Negative stands for no limit, since 0 is a valid one.
  const double limitSeconds = options_.seconds.value_or(-1);
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  for (int frame = 0;; ++frame) {
    if (options_.frames && frame >= *options_.frames) break;
    // The small margin stops the run when the summed steps land a hair below the limit, which
    // would otherwise cost one more frame.
    if (limitSeconds >= 0 && engine_.time().realtimeSinceStartup + 1e-9 >= limitSeconds) break;
    advanceDeviceClock();
    script_.runDue(engine_.time().realtimeSinceStartup);
    // Checked after the due commands, so a quit or a failed expect ends the run before another
    // frame is stepped.
    if (script_.outcome().failed || script_.quitRequested() || g_interrupted || engine_.quitRequested()) break;
    float delta = kHeadlessFrame;
    if (!headless) {
      // Real time, capped at the target frame rate.
      const auto frameLength = std::chrono::duration<double>(1.0 / std::max(engine_.time().targetFrameRate, 1));
      // A late frame doesn't sleep, and last then takes the real time, so lost time isn't made up
      // by a burst of short frames. The floor of 1 above avoids dividing by zero.
      std::this_thread::sleep_until(last + std::chrono::duration_cast<Clock::duration>(frameLength));
      const auto now = Clock::now();
      delta = std::chrono::duration<float>(now - last).count();
      last = now;
    }
    const auto frameStart = Clock::now();
    const uint64_t stepsBefore = options_.stats ? physics_->world().stepsTaken() : 0;
    engine_.frame(delta);
    if (options_.stats) {
      stats_.addFrame(std::chrono::duration<double>(Clock::now() - frameStart).count(), physics_->world().bodyCount());
      // A frame may take no physics step and would then add an old time again; when it takes
      // several, only the last one is sampled.
      if (physics_->world().stepsTaken() != stepsBefore) stats_.addStep(physics_->world().lastStepSeconds());
    }
    // frame counts from 0, so with --screenshot-every 30 the first picture follows frame 29 and is
    // named frame-000030.png. parseCommandLine makes sure the divisor is above 0 when a folder is
    // given.
    if (options_.screenshotDir && (frame + 1) % options_.screenshotEvery == 0) {
      char name[32];
      std::snprintf(name, sizeof name, "frame-%06d.png", frame + 1);
      if (!takeScreenshot(*options_.screenshotDir / name)) break;
    }
  }
  // Commands due at the very end of the run (a final expect) still run.
  const double endedAt = engine_.time().realtimeSinceStartup;
  // With --seconds 2 the loop leaves at 2 s before reaching its own runDue, so a command timed at
  // 2 s runs here.
  if (failure_.empty() && !script_.outcome().failed && !script_.quitRequested()) script_.runDue(endedAt);
  if (failure_.empty() && options_.screenshot) takeScreenshot(*options_.screenshot);
  // A command the run ended before would otherwise pass unnoticed: an expect never checked.
  if (const engine::ScriptCommand* left = script_.firstPending(); left && failure_.empty() && !script_.outcome().failed)
    failure_ = fmt::format("script line {} ({}, at {:g} s) was not done when the run ended at {:.2f} s{}", left->line,
                           left->verb, left->at, endedAt, script_.quitRequested() ? " on quit" : "");
  engine_.quit();
  if (options_.stats) std::printf("%s\n", stats_.summary().c_str());
  sdk::ServiceLog::appendTo({});

  // The script's own failure takes precedence over failure_ and brings its own exit code.
  if (script_.outcome().failed) {
    std::fprintf(stderr, "vondrake: %s\n", script_.outcome().message.c_str());
    return script_.outcome().exitCode;
  }
  if (!failure_.empty()) {
    std::fprintf(stderr, "vondrake: %s\n", failure_.c_str());
    return 1;
  }
  // Names the folder, not the file: /tmp/a/last.png prints /tmp/a. With both options given, the
  // --screenshot-dir folder is the one printed.
  if (headless && (options_.screenshot || options_.screenshotDir))
    std::printf(
        "Screenshots written to %s\n",
        (options_.screenshotDir ? *options_.screenshotDir : options_.screenshot->parent_path()).string().c_str());
  return 0;
}

}  // namespace app
