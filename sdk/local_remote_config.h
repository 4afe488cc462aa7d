// The remote-configuration stand-in: a local "server" (content/remote_config.json unless the
// services settings give values), a fetch cache with its expiry, throttling, activation, and the
// fetched and active sets kept in "remote-config.json" in the data folder, so a later run starts
// from what an earlier one activated (a file that is not one, or not a regular file of at most
// kStoredRemoteConfigMaxBytes, is moved aside). Every answer ends on a worker thread. Its settings
// are in remote_config_data.h.
#pragma once

#include "sdk/remote_config.h"
#include "sdk/remote_config_data.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>

namespace sdk {

class LocalRemoteConfig final : public RemoteConfig {
 public:
  // The stand-in behind RemoteConfig::defaultInstance().
  static LocalRemoteConfig& instance();

  Task<Done> fetch(engine::TimeSpan cacheExpiration) override;
  FetchInfo fetchInfo() const override;
  Task<bool> fetchAndActivate() override;
  std::vector<std::string> keys() const override;
  RemoteValue value(std::string_view key) const override;

  // The values a fetch reaching the server gets now.
  std::map<std::string, std::string> serverValues() const;

 private:
  using Values = StoredRemoteConfig::Values;
  using Stored = StoredRemoteConfig;

  // The running engine's data folder on the main thread, the last one bound on a worker.
  std::filesystem::path boundFolder() const;
  // Called with the lock held: the state kept in `folder`, read when the folder changes.
  Stored& storedLocked(const std::filesystem::path& folder) const;
  void saveLocked() const;
  // Runs `answer` on a worker thread as the settings' delivery says.
  void answerLater(std::string operation, std::function<void()> answer) const;
  // online: whether the network was reachable when the fetch was asked for.
  void fetchNow(Task<Done> task, engine::TimeSpan cacheExpiration, bool online, const std::filesystem::path& folder);

  mutable std::mutex mutex_;
  mutable std::filesystem::path folder_;  // the data folder `stored_` belongs to
  mutable Stored stored_;
  FetchInfo info_;
};

}  // namespace sdk
