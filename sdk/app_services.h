// The app SDK's dependency check, push messaging and the social SDK, as the start-up services use
// them, each with its local stand-in. Answers come on a later frame (sdk/stand_in.h), never inside
// the call that asked.
// Settings sections: "dependencies": "status" (a DependencyStatus name, default "Available");
// "push": "token" (the registration token handed out), "messages" (texts delivered after it);
// "social": "initialises" (default true). Each also takes "delay" and "delivery".
#pragma once

#include "sdk/task.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace sdk {

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdating,
  UnavailableUpdaterequired,
  UnavailableOther,
};

// "Available", "UnavailableUpdating", ...
const char* dependencyStatusName(DependencyStatus status);

class AppDependencies {
 public:
  // The answer may come on any thread.
  static Task<DependencyStatus> checkAndFixDependencies();
};

// Push messaging: handlers for the registration token and for messages, run on the service's
// thread. The stand-in registers (project id from the deployment settings) when the first token
// handler is added; each token handler then hears the token and each message handler the messages.
class PushMessaging {
 public:
  using TokenHandler = std::function<void(const std::string& token)>;
  using MessageHandler = std::function<void(const std::string& message)>;

  static void addTokenReceived(TokenHandler handler);
  static void addMessageReceived(MessageHandler handler);
  // The next token handler registers again (tests).
  static void reset();
};

class Social {
 public:
  static bool isInitialized();
  // onInitComplete runs once the service has answered; the hide callback is the service's to call
  // when it covers the game, which the stand-in never does.
  static void init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideGame);
  static void activateApp();
  static void logAppEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& parameters);
  // Back to not initialised (tests).
  static void reset();
};

}  // namespace sdk
