// The remote-configuration stand-in: a local "server" (content/remote_config.json unless the
// services settings give values), a fetch cache with its expiry, throttling, activation, and the
// fetched and active sets kept in "remote-config.json" in the data folder, so a later run starts
// from what an earlier one activated. Every answer ends on a worker thread.
#pragma once

#include "sdk/remote_config.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>

namespace sdk {

// How a stand-in answers, for tests and the services settings: normally once, or a second time
// (which must change nothing), or never.
enum class AnswerFault { None, Twice, Never };

struct RemoteConfigSettings {
  enum class Outcome { Success, Error, Throttled };

  // What the server serves; nullopt: the game's content/remote_config.json.
  std::optional<std::map<std::string, std::string>> values;
  Outcome outcome = Outcome::Success;  // of fetches that reach the server
  double delaySeconds = 0.2;           // real time before an answer
  // Fetches that reach the server closer together than this are throttled (0: never).
  double throttleSeconds = 0;
  AnswerFault fault = AnswerFault::None;
};

// A JSON object of remote values read as the service serves them: texts as they are, numbers and
// booleans as their JSON text, objects (a rule record) as compact JSON, null as "". nullopt with
// *error naming the key when the text is not such an object.
std::optional<std::map<std::string, std::string>> parseRemoteValues(std::string_view jsonText, std::string* error);

class LocalRemoteConfig final : public RemoteConfig {
 public:
  // The stand-in behind RemoteConfig::defaultInstance().
  static LocalRemoteConfig& instance();

  // New behaviour from the next call on; what is stored in the data folder stays.
  void configure(RemoteConfigSettings settings);
  RemoteConfigSettings settings() const;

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

  // Called with the lock held: the state of the running engine's data folder, read on first use.
  Stored& storedLocked() const;
  void saveLocked() const;
  // Runs `answer` on a worker thread after the configured delay, honouring the fault.
  void answerLater(std::function<void()> answer) const;
  void fetchNow(Task<Done> task, engine::TimeSpan cacheExpiration);

  mutable std::mutex mutex_;
  RemoteConfigSettings settings_;
  mutable std::filesystem::path folder_;  // the data folder `stored_` belongs to
  mutable Stored stored_;
  FetchInfo info_;
};

}  // namespace sdk
