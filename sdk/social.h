// The social SDK as the start-up services and analytics use it: initialisation, app activation and
// app events.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace sdk {

class Social {
 public:
  virtual ~Social() = default;

  virtual bool isInitialized() const = 0;
  // onInitComplete runs once the service has answered; the hide callback is the service's to call
  // when it covers the game.
  virtual void init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideGame) = 0;
  virtual void activateApp() = 0;
  virtual void logAppEvent(const std::string& name,
                           const std::vector<std::pair<std::string, std::string>>& parameters) = 0;

  // The process-wide instance: the local stand-in unless a test installed another.
  static Social& defaultInstance();
  // Tests: replaces the instance until called again with null. The caller keeps ownership.
  static void install(Social* replacement);
};

}  // namespace sdk
