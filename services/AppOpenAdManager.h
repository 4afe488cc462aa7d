// The app-open ad shown while the game loads. No ad SDK is wired into this build yet, so a request
// shows nothing and only reports its step over, on a later frame.
#pragma once

#include <functional>

class AppOpenAdManager {
 public:
  // The one manager, created on first use.
  static AppOpenAdManager& Instance();

  // The show request; `action` (may be empty) runs once when the request's ad step is over.
  void ShowAdIfAvailable(std::function<void()> action);

  bool isShowingAd = false;      // an app-open ad is on screen
  bool IsShowFirstTime = false;  // an app-open ad has closed in this run
};
