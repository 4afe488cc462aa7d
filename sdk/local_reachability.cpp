#include "sdk/local_reachability.h"

#include "engine/scene/engine.h"
#include "sdk/stand_in.h"

#include <algorithm>

namespace sdk {
namespace {

struct NetworkSettings {
  struct Change {
    double at = 0;
    bool online = true;
  };
  bool online = true;
  std::vector<Change> changes;  // by time
};

NetworkSettings readNetworkSettings(const SettingsSection& s) {
  NetworkSettings settings;
  settings.online = s.flag("online", true);
  for (const auto& change : s.list("changes"))
    settings.changes.push_back({.at = change.seconds("at", 0), .online = change.flag("online", true)});
  std::stable_sort(settings.changes.begin(), settings.changes.end(),
                   [](const auto& a, const auto& b) { return a.at < b.at; });
  return settings;
}

const SettingsReader<NetworkSettings> networkSettings("network", &readNetworkSettings);

}  // namespace

Reachability& Reachability::defaultInstance() {
  return Installed<Reachability>::orStandIn(&LocalReachability::instance);
}

void Reachability::install(Reachability* replacement) { Installed<Reachability>::replacement = replacement; }

LocalReachability& LocalReachability::instance() {
  static LocalReachability standIn;
  return standIn;
}

bool LocalReachability::isReachable() {
  const NetworkSettings& settings = networkSettings();
  const double now = engine::Engine::exists() ? engine::Engine::current().time().realtimeSinceStartup : 0;
  bool online = settings.online;
  for (const auto& change : settings.changes)
    if (change.at <= now) online = change.online;
  if (lastAnswer_ != online) {
    lastAnswer_ = online;
    ServiceLog::call("network", "reachability", {{"online", online}});
  }
  return online;
}

}  // namespace sdk
