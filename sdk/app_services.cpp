/*
 * Plays the dependency check, push messaging and social SDK locally: a request is logged, then its
 * configured answer goes to deliver(), which logs it and runs the callback later. Callbacks
 * capture copies of what they need because they outlive the call. Two process-wide atomic flags
 * remember push registration and social initialisation; the reset methods clear them without
 * touching answers already scheduled. In delivery mode Never the callback does not run at all.
 */
#include "sdk/app_services.h"

#include "core/DeploymentSettings.h"
#include "sdk/stand_in.h"

#include <atomic>

namespace sdk {
namespace {

// Used to turn a status name back into its enumerator. A new status needs an entry here, in
// dependencyStatusName() and in the choice list below; one absent here would leave the status at
// Available.
constexpr DependencyStatus kStatuses[] = {
    DependencyStatus::Available,
    DependencyStatus::UnavailableDisabled,
    DependencyStatus::UnavailableInvalid,
    DependencyStatus::UnavailableMissing,
    DependencyStatus::UnavailablePermission,
    DependencyStatus::UnavailableUpdating,
    DependencyStatus::UnavailableUpdaterequired,
    DependencyStatus::UnavailableOther,
};

struct DependencySettings {
  DependencyStatus status = DependencyStatus::Available;
  Delivery delivery;
};

DependencySettings readDependencySettings(const SettingsSection& s) {
  DependencySettings settings;
  const std::string name =
      s.choice("status",
               {"Available", "UnavailableDisabled", "UnavailableInvalid", "UnavailableMissing", "UnavailablePermission",
                "UnavailableUpdating", "UnavailableUpdaterequired", "UnavailableOther"},
               "Available");
  // Compares text, not pointers, since name is a std::string: "UnavailableUpdating" matches the
  // sixth entry and selects that enumerator.
  for (DependencyStatus status : kStatuses)
    if (name == dependencyStatusName(status)) settings.status = status;
  settings.delivery = s.delivery();
  return settings;
}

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

struct SocialSettings {
  bool initialises = true;
  Delivery delivery;
};

SocialSettings readSocialSettings(const SettingsSection& s) {
  return {.initialises = s.flag("initialises", true), .delivery = s.delivery()};
}

const SettingsReader<DependencySettings> dependencySettings("dependencies", &readDependencySettings);
const SettingsReader<PushSettings> pushSettings("push", &readPushSettings);
const SettingsReader<SocialSettings> socialSettings("social", &readSocialSettings);

std::atomic<bool> g_pushRegistered{false};

std::atomic<bool> g_socialInitialized{false};

}  // namespace

const char* dependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  // Reached only by a value outside the enumerators, such as a cast integer. The switch has no
  // default, which lets a compiler warn about an unhandled enumerator.
  return "UnavailableOther";
}

Task<DependencyStatus> AppDependencies::checkAndFixDependencies() {
  const DependencySettings& settings = dependencySettings();
  ServiceLog::call("dependencies", "check_and_fix");
  Task<DependencyStatus> task;
  // The lambda completes its own copy of the task, so this relies on copies sharing one completion
  // with the task returned below. In mode Never the task stays pending.
  deliver(settings.delivery, "dependencies", "check_and_fix", {{"status", dependencyStatusName(settings.status)}},
          [task, status = settings.status]() mutable { task.complete(status); });
  return task;
}

void PushMessaging::addTokenReceived(TokenHandler handler) {
  const PushSettings& settings = pushSettings();
  ServiceLog::call("push", "add_token_received");
  // exchange() sets the flag and returns its old value in one step, so of two handlers added at
  // once at most one logs the registration.
  if (!g_pushRegistered.exchange(true))
    ServiceLog::call("push", "register", {{"project_id", secret(DeploymentSettings::Get("push_project_id"))}});
  // Every handler hears the token, however late it was added.
  deliver(settings.delivery, "push", "token_received", {{"token", secret(settings.token)}},
          [handler = std::move(handler), token = settings.token] {
            if (handler) handler(token);
          });
}

void PushMessaging::addMessageReceived(MessageHandler handler) {
  const PushSettings& settings = pushSettings();
  ServiceLog::call("push", "add_message_received");
  // One answer per message, so each lambda needs its own copy of the handler. An empty list
  // schedules nothing, and the record holds the message's size, not its text.
  for (const std::string& message : settings.messages)
    deliver(settings.delivery, "push", "message_received", {{"length", message.size()}}, [handler, message] {
      if (handler) handler(message);
    });
}

void PushMessaging::reset() { g_pushRegistered = false; }

bool Social::isInitialized() { return g_socialInitialized; }

void Social::init(std::function<void()> onInitComplete, std::function<void(bool)>) {
  const SocialSettings& settings = socialSettings();
  ServiceLog::call("social", "init");
  deliver(settings.delivery, "social", "init_complete", {{"initialised", settings.initialises}},
          [onInitComplete = std::move(onInitComplete), initialises = settings.initialises] {
            // Set before the callback runs, so isInitialized() already gives the new value inside
            // it. The callback also runs when initialises is false: it signals an answer, not
            // success.
            g_socialInitialized = initialises;
            if (onInitComplete) onInitComplete();
          });
}

void Social::activateApp() { ServiceLog::call("social", "activate_app"); }

void Social::logAppEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& parameters) {
  // Starts as an object so that an empty list is logged as {} and not null. A repeated key keeps
  // its last value: ("a","1") then ("a","2") gives {"a":"2"}.
  nlohmann::json values = nlohmann::json::object();
  for (const auto& [key, value] : parameters) values[key] = value;
  ServiceLog::call("social", "log_app_event", {{"name", name}, {"parameters", values}});
}

void Social::reset() { g_socialInitialized = false; }

}  // namespace sdk
