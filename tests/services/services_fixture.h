// Shared ground of the online-services tests: a game engine on a fresh data folder, services
// settings given as text, the call record cleared, and the process-wide service state reset.
#pragma once

#include "engine/log/log.h"
#include "engine/tasks/main_thread.h"
#include "sdk/local_push_messaging.h"
#include "sdk/local_social.h"
#include "sdk/stand_in.h"
#include "services/AnalyticsController.h"
#include "tests/core/test_engine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace services_testing {

inline void ResetServices(const std::string& settings = "{}") {
  sdk::ServiceSettings::loadText(settings, "test settings");
  sdk::ServiceLog::clear();
  engine::MainThread::clear();
  sdk::LocalPushMessaging::instance().reset();
  sdk::LocalSocial::instance().reset();
  AnalyticsController::SetFirebaseInitialized(false);
}

// The recorded events of one service (and operation, when given), in order.
inline std::vector<sdk::ServiceEvent> Recorded(std::string_view service, std::string_view operation = {}) {
  std::vector<sdk::ServiceEvent> found;
  for (auto& e : sdk::ServiceLog::events())
    if (e.service == service && (operation.empty() || e.operation == operation)) found.push_back(e);
  return found;
}

// The names of the analytics events sent, in order.
inline std::vector<std::string> SentEvents() {
  std::vector<std::string> names;
  for (auto& e : Recorded("analytics", "log_event"))
    if (!e.arguments.contains("rejected")) names.push_back(e.arguments["name"]);
  return names;
}

// Each game second of frames also gives worker threads a moment of real time, as a device would.
struct ServicesEngine : game_testing::GameEngine {
  explicit ServicesEngine(const std::filesystem::path& folder, const std::string& settings = "{}")
      : GameEngine(folder) {
    ResetServices(settings);
  }
  ~ServicesEngine() {
    engine::MainThread::clear();
    sdk::ServiceSettings::reset();
  }
  void Frame() {
    engine.frame(game_testing::kFrame);
    if (engine.time().frameCount % 60 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void Seconds(double seconds) {
    for (int frame = 0; frame < seconds * 60; ++frame) Frame();
  }
  // Frames until `done` holds; false when it still does not after `seconds` of them (and a last
  // wait of real time for workers).
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    for (int frame = 0; frame < seconds * 60; ++frame) {
      if (done()) return true;
      Frame();
    }
    for (int wait = 0; wait < 200 && !done(); ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      Frame();
    }
    return done();
  }
};

}  // namespace services_testing
