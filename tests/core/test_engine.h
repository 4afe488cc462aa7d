// A throw-away engine for the game's tests: its own data folder and preferences file, the
// game's content registered, frames of 1/60 s.
#pragma once

#include "content/content.h"
#include "core/ApplicationStart.h"
#include "core/GameController.h"
#include "engine/datetime/date_time.h"
#include "engine/log/log.h"
#include "engine/scene/engine.h"
#include "tests/engine/storage/storage_fixtures.h"

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

namespace game_testing {

constexpr float kFrame = 1.f / 60;

// The engine runs its start hook for the first engine of a process only. Tests that check what
// the hook does call RunStartHookIfAlreadyUsed() before start(), so they hold in any test order.
inline bool& StartHookRan() {
  static bool ran = false;
  return ran;
}

struct GameEngine {
  explicit GameEngine(const std::filesystem::path& folder) {
    content::registerContent();
    engine::Engine::setStartHook([] {
      StartHookRan() = true;
      ApplicationStart::OnStartBeforeSceneLoad();
    });
    engine.setDataFolder(folder);
    engine.setPrefs(engine::PrefsStore::open(folder / "prefs.sqlite3"));
  }
  ~GameEngine() { engine::log::setEnabled(true); }
  // The start hook as start() would run it, when an earlier engine of this process has used it up.
  void RunStartHookIfAlreadyUsed() {
    if (StartHookRan()) ApplicationStart::OnStartBeforeSceneLoad();
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) engine.frame(kFrame);
  }
  // A hub that never wakes (its start-up is not under test), made the instance; the caller gives
  // it the managers the test needs.
  GameController& sleepingHub() {
    engine::GameObject& object = engine.createObject("GameController");
    object.setActive(false);
    GameController& hub = object.addComponent<GameController>();
    GameController::Instance = &hub;
    return hub;
  }
  engine::Engine engine;
};

// The device's time zone for the test's lifetime (a zone name as in TZ, "Asia/Bangkok").
class ScopedZone {
 public:
  explicit ScopedZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) previous_ = old;
    set(zone);
  }
  ~ScopedZone() {
    if (previous_)
      set(previous_->c_str());
    else {
      unsetenv("TZ");
      tzset();
    }
  }
  ScopedZone(const ScopedZone&) = delete;
  ScopedZone& operator=(const ScopedZone&) = delete;
  static void set(const char* zone) {
    setenv("TZ", zone, 1);
    tzset();
  }

 private:
  std::optional<std::string> previous_;
};

// Pins the device clock (a local time is taken in the zone in force when set) until it goes.
class PinnedClock {
 public:
  explicit PinnedClock(engine::DateTime now) { set(now); }
  ~PinnedClock() { engine::DateTime::setNowOverride(std::nullopt); }
  PinnedClock(const PinnedClock&) = delete;
  PinnedClock& operator=(const PinnedClock&) = delete;
  void set(engine::DateTime now) { engine::DateTime::setNowOverride(now); }
};

}  // namespace game_testing
