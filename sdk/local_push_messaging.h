// The push-messaging stand-in: registers once, then hands every token handler the token of the
// settings and every message handler the settings' messages, each on a later frame.
// Settings section "push": "token" (the registration token handed out), "messages" (texts
// delivered after it), "delay" and "delivery".
#pragma once

#include "sdk/push_messaging.h"

#include <atomic>

namespace sdk {

class LocalPushMessaging final : public PushMessaging {
 public:
  // The stand-in behind PushMessaging::defaultInstance().
  static LocalPushMessaging& instance();

  void addTokenReceived(const std::string& projectId, TokenHandler handler) override;
  void addMessageReceived(MessageHandler handler) override;

  // The next token handler registers again (tests).
  void reset() { registered_ = false; }

 private:
  std::atomic<bool> registered_{false};
};

}  // namespace sdk
