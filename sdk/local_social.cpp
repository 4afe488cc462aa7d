#include "sdk/local_social.h"

#include "sdk/stand_in.h"

namespace sdk {
namespace {

struct SocialSettings {
  bool initialises = true;
  Delivery delivery;
};

SocialSettings readSocialSettings(const SettingsSection& s) {
  return {.initialises = s.flag("initialises", true), .delivery = s.delivery()};
}

const SettingsReader<SocialSettings> socialSettings("social", &readSocialSettings);

}  // namespace

Social& Social::defaultInstance() { return Installed<Social>::orStandIn(&LocalSocial::instance); }

void Social::install(Social* replacement) { Installed<Social>::replacement = replacement; }

LocalSocial& LocalSocial::instance() {
  // Never destroyed: an answer on a worker may still come while the process exits.
  static LocalSocial* standIn = new LocalSocial;
  return *standIn;
}

void LocalSocial::init(std::function<void()> onInitComplete, std::function<void(bool)>) {
  const SocialSettings& settings = socialSettings();
  ServiceLog::call("social", "init");
  deliver(settings.delivery, "social", "init_complete", {{"initialised", settings.initialises}},
          [this, onInitComplete = std::move(onInitComplete), initialises = settings.initialises] {
            initialized_ = initialises;
            if (onInitComplete) onInitComplete();
          });
}

void LocalSocial::activateApp() { ServiceLog::call("social", "activate_app"); }

void LocalSocial::logAppEvent(const std::string& name,
                              const std::vector<std::pair<std::string, std::string>>& parameters) {
  nlohmann::json values = nlohmann::json::object();
  for (const auto& [key, value] : parameters) values[key] = value;
  ServiceLog::call("social", "log_app_event", {{"name", name}, {"parameters", values}});
}

}  // namespace sdk
