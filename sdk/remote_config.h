// The remote-configuration service as the game uses it: fetch with a cache expiry, the last fetch's
// information, fetch-and-activate, and the active configuration's keys and values. The active
// configuration survives a restart. Fetch answers arrive on a worker thread.
#pragma once

#include "engine/datetime/date_time.h"
#include "engine/datetime/time_span.h"
#include "sdk/task.h"

#include <string>
#include <string_view>
#include <vector>

namespace sdk {

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Other, Throttled, Error };
// Where a value comes from: Static (the key is not in the active configuration) or Remote.
enum class ValueSource { Static, Default, Remote };

struct FetchInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::Other;
  engine::DateTime throttledEndTime;  // universal time; meaningful for a throttled failure
  engine::DateTime fetchTime;         // universal time of the last successful fetch; minValue before one
};

struct RemoteValue {
  std::string text;  // "" for a key outside the active configuration
  ValueSource source = ValueSource::Static;
};

class RemoteConfig {
 public:
  virtual ~RemoteConfig() = default;

  // Fetches unless values fetched less than cacheExpiration ago are held. The task ends on a worker
  // thread; it fails when the fetch failed (throttled, offline, server error); fetchInfo() tells why.
  virtual Task<Done> fetch(engine::TimeSpan cacheExpiration) = 0;
  virtual FetchInfo fetchInfo() const = 0;
  // Makes the fetched values the active ones (fetching first when none are held). The value tells
  // whether the active configuration changed. Ends on a worker thread.
  virtual Task<bool> fetchAndActivate() = 0;
  // The keys of the active configuration, each once, sorted.
  virtual std::vector<std::string> keys() const = 0;
  virtual RemoteValue value(std::string_view key) const = 0;

  // The process-wide instance: the local stand-in unless a test installed another.
  static RemoteConfig& defaultInstance();
  // Tests: replaces the instance until called again with null. The caller keeps ownership.
  static void install(RemoteConfig* replacement);
};

}  // namespace sdk
