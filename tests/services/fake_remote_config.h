// A remote-configuration service whose active configuration a test sets directly; it serves the
// game for its lifetime. The game reads the keys only after RemoteConfigController::ReloadFirebaseKeys.
#pragma once

#include "sdk/remote_config.h"

#include <map>
#include <string>
#include <vector>

namespace services_testing {

class FakeRemoteConfig : public sdk::RemoteConfig {
 public:
  FakeRemoteConfig() { sdk::RemoteConfig::install(this); }
  ~FakeRemoteConfig() override { sdk::RemoteConfig::install(nullptr); }
  FakeRemoteConfig(const FakeRemoteConfig&) = delete;
  FakeRemoteConfig& operator=(const FakeRemoteConfig&) = delete;

  sdk::Task<sdk::Done> fetch(engine::TimeSpan) override { return sdk::Task<sdk::Done>::completed({}); }
  sdk::FetchInfo fetchInfo() const override { return {}; }
  sdk::Task<bool> fetchAndActivate() override { return sdk::Task<bool>::completed(false); }
  std::vector<std::string> keys() const override {
    std::vector<std::string> list;
    for (const auto& [key, text] : active) list.push_back(key);
    return list;
  }
  sdk::RemoteValue value(std::string_view key) const override {
    auto it = active.find(key);
    return it == active.end() ? sdk::RemoteValue{} : sdk::RemoteValue{it->second, sdk::ValueSource::Remote};
  }

  std::map<std::string, std::string, std::less<>> active;
};

}  // namespace services_testing
