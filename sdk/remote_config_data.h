// What the remote-configuration stand-in reads and keeps, as plain data: its "remote_config"
// settings section, the values its local server serves, and "remote-config.json", the file in the
// data folder that keeps the fetched and the active sets between runs.
#pragma once

#include "engine/datetime/date_time.h"
#include "sdk/stand_in.h"

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace sdk {

// A JSON object of remote values read as the service serves them: texts as they are, numbers and
// booleans as their JSON text, objects (a rule record) as compact JSON, null as "". nullopt with
// *error when the text is not such an object.
std::optional<std::map<std::string, std::string>> parseRemoteValues(std::string_view jsonText, std::string* error);

// Settings section "remote_config": "values" (an object of key: value, replacing the content file),
// "outcome" ("success", "error" or "throttled", of fetches that reach the server), "throttle_seconds"
// (fetches reaching the server closer together than this are throttled; 0, the default, never),
// "delay" and "delivery" ("twice" and "never" as for every service; answers are always on a worker).
struct RemoteConfigSettings {
  enum class Outcome { Success, Error, Throttled };
  std::optional<std::map<std::string, std::string>> values;  // nullopt: the content file
  Outcome outcome = Outcome::Success;
  double throttleSeconds = 0;
  Delivery delivery;
};
const RemoteConfigSettings& remoteConfigSettings();

// The fetched and active sets as a run leaves them.
struct StoredRemoteConfig {
  using Values = std::map<std::string, std::string, std::less<>>;
  Values active;
  std::optional<Values> fetched;  // what the last fetch that reached the server brought
  bool fetchedActivated = false;  // fetched has been made the active set since
  engine::DateTime fetchTime;     // universal time of that fetch
};

// The largest "remote-config.json" that is read: the two sets of values and room to spare.
inline constexpr size_t kStoredRemoteConfigMaxBytes = size_t{4} << 20;
std::string toText(const StoredRemoteConfig& stored);
// nullopt with *error (when given) for a text that is not a store of ours.
std::optional<StoredRemoteConfig> readStoredRemoteConfig(std::string_view text, std::string* error = nullptr);

}  // namespace sdk
