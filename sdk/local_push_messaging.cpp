#include "sdk/local_push_messaging.h"

#include "sdk/stand_in.h"

#include <vector>

namespace sdk {
namespace {

struct PushSettings {
  std::string token = "local-push-registration-token";
  std::vector<std::string> messages;
  Delivery delivery;
};

PushSettings readPushSettings(const SettingsSection& s) {
  PushSettings settings;
  settings.token = s.text("token", settings.token);
  if (const nlohmann::json* messages = s.raw("messages")) {
    if (!messages->is_array()) s.fail("messages", "expected a list of texts");
    for (const auto& message : *messages) {
      if (!message.is_string()) s.fail("messages", "expected a list of texts");
      settings.messages.push_back(message.get<std::string>());
    }
  }
  settings.delivery = s.delivery();
  return settings;
}

const SettingsReader<PushSettings> pushSettings("push", &readPushSettings);

}  // namespace

PushMessaging& PushMessaging::defaultInstance() {
  return Installed<PushMessaging>::orStandIn(&LocalPushMessaging::instance);
}

void PushMessaging::install(PushMessaging* replacement) { Installed<PushMessaging>::replacement = replacement; }

LocalPushMessaging& LocalPushMessaging::instance() {
  static LocalPushMessaging standIn;
  return standIn;
}

void LocalPushMessaging::addTokenReceived(const std::string& projectId, TokenHandler handler) {
  const PushSettings& settings = pushSettings();
  ServiceLog::call("push", "add_token_received");
  if (!registered_.exchange(true)) ServiceLog::call("push", "register", {{"project_id", secret(projectId)}});
  // Every handler hears the token, however late it was added.
  deliver(settings.delivery, "push", "token_received", {{"token", secret(settings.token)}},
          [handler = std::move(handler), token = settings.token] {
            if (handler) handler(token);
          });
}

void LocalPushMessaging::addMessageReceived(MessageHandler handler) {
  const PushSettings& settings = pushSettings();
  ServiceLog::call("push", "add_message_received");
  for (const std::string& message : settings.messages)
    deliver(settings.delivery, "push", "message_received", {{"length", message.size()}}, [handler, message] {
      if (handler) handler(message);
    });
}

}  // namespace sdk
