#include "sdk/local_analytics.h"

#include "sdk/stand_in.h"

#include <set>
#include <stdexcept>

namespace sdk {
namespace {

struct AnalyticsSettings {
  // The transparent std::less<> lets logEvent look up a string_view without building a string.
  std::set<std::string, std::less<>> rejected;
};

AnalyticsSettings readAnalyticsSettings(const SettingsSection& s) {
  AnalyticsSettings settings;
  // Without this key the set stays empty and no event is rejected.
  if (const nlohmann::json* reject = s.raw("reject")) {
    if (!reject->is_array()) s.fail("reject", "expected a list of event names");
    for (const auto& name : *reject) {
      if (!name.is_string()) s.fail("reject", "expected a list of event names");
      settings.rejected.insert(name.get<std::string>());
    }
  }
  return settings;
}

const SettingsReader<AnalyticsSettings> analyticsSettings("analytics", &readAnalyticsSettings);

}  // namespace

Analytics& Analytics::defaultInstance() { return Installed<Analytics>::orStandIn(&LocalAnalytics::instance); }

void Analytics::install(Analytics* replacement) { Installed<Analytics>::replacement = replacement; }

LocalAnalytics& LocalAnalytics::instance() {
  static LocalAnalytics standIn;
  return standIn;
}

void LocalAnalytics::logEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) {
  // Parameters as [name, value] pairs, so their order shows.
  nlohmann::json list = nlohmann::json::array();
  for (const AnalyticsParameter& p : parameters)
    std::visit([&](const auto& value) { list.push_back({p.name, value}); }, p.value);
  const bool rejected = analyticsSettings().rejected.contains(name);
  nlohmann::json arguments = {{"name", name}, {"parameters", std::move(list)}};
  if (rejected) arguments["rejected"] = true;
  // Recorded before the throw below, so a rejected event still shows in the log, with its
  // parameters and the "rejected" mark.
  ServiceLog::call("analytics", "log_event", std::move(arguments));
  if (rejected) throw std::runtime_error("the analytics service rejected \"" + std::string(name) + "\"");
}

void LocalAnalytics::setUserProperty(std::string_view name, std::string_view value) {
  ServiceLog::call("analytics", "set_user_property", {{"name", name}, {"value", value}});
}

}  // namespace sdk
