// The remote-configuration stand-in: a local "server" (content/remote_config.json unless the
// services settings give values), a fetch cache with its expiry, throttling, activation, and the
// fetched and active sets kept in "remote-config.json" in the data folder, so a later run starts
// from what an earlier one activated. Every answer ends on a worker thread.
// Settings section "remote_config": "values" (an object of key: value, replacing the content file),
// "outcome" ("success", "error" or "throttled", of fetches that reach the server), "throttle_seconds"
// (fetches reaching the server closer together than this are throttled; 0, the default, never),
// "delay" and "delivery" ("twice" and "never" as for every service; answers are always on a worker).
#pragma once

#include "sdk/remote_config.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>

namespace sdk {

// A JSON object of remote values read as the service serves them: texts as they are, numbers and
// booleans as their JSON text, objects (a rule record) as compact JSON, null as "". nullopt with
// *error naming the key when the text is not such an object.
std::optional<std::map<std::string, std::string>> parseRemoteValues(std::string_view jsonText, std::string* error);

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
  using Values = std::map<std::string, std::string, std::less<>>;
  struct Stored {
    Values active;
    std::optional<Values> fetched;  // what the last fetch that reached the server brought
    bool fetchedActivated = false;  // fetched has been made the active set since
    engine::DateTime fetchTime;     // universal time of that fetch
  };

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
