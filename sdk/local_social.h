// The social SDK's stand-in: initialises (or not) as the settings say, on a later frame, and
// records activations and app events. It never covers the game, so never calls the hide callback.
// Settings section "social": "initialises" (default true), "delay" and "delivery".
#pragma once

#include "sdk/social.h"

#include <atomic>

namespace sdk {

class LocalSocial final : public Social {
 public:
  // The stand-in behind Social::defaultInstance().
  static LocalSocial& instance();

  bool isInitialized() const override { return initialized_; }
  void init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideGame) override;
  void activateApp() override;
  void logAppEvent(const std::string& name,
                   const std::vector<std::pair<std::string, std::string>>& parameters) override;

  // Back to not initialised (tests).
  void reset() { initialized_ = false; }

 private:
  std::atomic<bool> initialized_{false};
};

}  // namespace sdk
