// Push messaging: handlers for the registration token and for messages, run on the service's
// thread. The device registers with the app's project when the first token handler is added; each
// token handler then hears the token, however late it was added, and each message handler the
// messages.
#pragma once

#include <functional>
#include <string>

namespace sdk {

class PushMessaging {
 public:
  using TokenHandler = std::function<void(const std::string& token)>;
  using MessageHandler = std::function<void(const std::string& message)>;

  virtual ~PushMessaging() = default;

  // projectId: the deployment's project id ("push_project_id"), which the registration uses when
  // this is the first token handler; never logged.
  virtual void addTokenReceived(const std::string& projectId, TokenHandler handler) = 0;
  virtual void addMessageReceived(MessageHandler handler) = 0;

  // The process-wide instance: the local stand-in unless a test installed another.
  static PushMessaging& defaultInstance();
  // Tests: replaces the instance until called again with null. The caller keeps ownership.
  static void install(PushMessaging* replacement);
};

}  // namespace sdk
