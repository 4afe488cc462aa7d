/*
 * Fetches remote values, activates them and serves typed reads. A fetch ends on a worker thread,
 * where its status decides whether activation follows; a successful activation then replaces the
 * set of known keys. The getters consult that set under a mutex before asking the service, and
 * fall back to the caller's default. A second group of getters reads a separate map and takes no
 * part in the cycle.
 */
#include "services/RemoteConfigFacade.h"

#include "services/RemoteValueReading.h"

namespace {

sdk::RemoteConfig& Sdk() { return sdk::RemoteConfig::defaultInstance(); }

}  // namespace

sdk::Task<sdk::Done> RemoteConfigFacade::FetchData(engine::TimeSpan cacheExpiration, const char* logLine) {
  engine::log::info("{}", logLine);
  // The callback completes its own copy of this task, which is how the caller learns that the
  // handling has ended.
  sdk::Task<sdk::Done> cycle;
  // A fetch that throws at once is turned into a failed task, so callers have one place to look
  // for errors.
  try {
    // The handling runs where the fetch ends, a worker thread.
    Sdk().fetch(cacheExpiration).then([this, cycle](const sdk::Task<sdk::Done>& fetchTask) mutable {
      try {
        FetchComplete(fetchTask);
        cycle.complete({});
      } catch (const std::exception& e) {
        cycle.fail(e.what());
      }
    });
  } catch (const std::exception& e) {
    cycle.fail(e.what());
  }
  return cycle;
}

// Logs how this fetch ended, then acts on the service's own last status. The branches above do not
// return, so even a canceled fetch reaches the switch and can lead to activation when the last
// status is Success.
void RemoteConfigFacade::FetchComplete(const sdk::Task<sdk::Done>& fetchTask) {
  if (fetchTask.isCanceled()) {
    engine::log::info("Fetch canceled.");
    MarkFetchDone();
  } else if (fetchTask.isFaulted()) {
    engine::log::info("Fetch encountered an error.");
    MarkFetchDone();
  } else if (fetchTask.isCompletedSuccessfully()) {
    engine::log::info("Fetch completed successfully!");
  }
  const sdk::FetchInfo info = Sdk().fetchInfo();
  switch (info.lastFetchStatus) {
    case sdk::LastFetchStatus::Pending:
      engine::log::info("Latest Fetch call still pending.");
      MarkFetchDone();
      return;
    case sdk::LastFetchStatus::Failure:
      if (info.lastFetchFailureReason == sdk::FetchFailureReason::Throttled)
        engine::log::info("Fetch throttled until {}", info.throttledEndTime.toLocalTime().toString());
      else if (info.lastFetchFailureReason == sdk::FetchFailureReason::Error)
        engine::log::info("Fetch failed for unknown reason");
      MarkFetchDone();
      return;
    case sdk::LastFetchStatus::Success:
      // Not waited for: the cycle's task ends before the new values are active.
      FetchAndActivateAsync(fetchTask, info);
      return;
  }
}

void RemoteConfigFacade::FetchAndActivateAsync(const sdk::Task<sdk::Done>& fetchTask, const sdk::FetchInfo& info) {
  // Captures copies of the task and the info, because activation finishes after this method and
  // its reference parameters are gone.
  auto activated = [this, fetchTask, info](const sdk::Task<bool>& activation) {
    if (!activation.isCompletedSuccessfully()) {
      engine::log::error("Activating the fetched remote configuration failed: {}", activation.error());
      return;
    }
    try {
      // The keys are reread only if this very fetch succeeded; otherwise the known set stays,
      // although activation went through.
      if (fetchTask.isCompletedSuccessfully()) ReloadFirebaseKeys();
    } catch (const std::exception& e) {
      engine::log::error("The activated remote keys could not be read ({}); the known keys stay", e.what());
      return;
    }
    // Comes after the reload, so on this path the flag is raised with the new key set already in
    // place.
    MarkFetchDone();
    engine::log::info("Remote data loaded and ready (last fetch time {}).", info.fetchTime.toLocalTime().toString());
  };
  try {
    Sdk().fetchAndActivate().then(activated);
  } catch (const std::exception& e) {
    engine::log::error("Activating the fetched remote configuration failed: {}", e.what());
  }
}

void RemoteConfigFacade::RemoteConfigFirebaseInit() {
  if (isInit_) return;
  isInit_ = true;
  initSuccess_ = true;
  engine::log::info("RemoteConfig configured and ready!");
}

void RemoteConfigFacade::ReloadFirebaseKeys() {
  // The new set is built without the lock and swapped in under it, so readers wait only for a
  // pointer move. If reading the keys throws, the old set is untouched.
  auto keys = std::make_shared<KeySet>();
  for (std::string& key : Sdk().keys()) keys->insert(std::move(key));
  std::lock_guard lock(keysMutex_);
  firebaseRemoteKeys_ = std::move(keys);
}

void RemoteConfigFacade::MarkFetchDone() {
  if (tracksFetchDone_) isFetchDone_ = true;
}

bool RemoteConfigFacade::IsKnown(std::string_view key) const {
  std::lock_guard lock(keysMutex_);
  return firebaseRemoteKeys_->contains(key);
}

// Absent means unknown or not from the remote source. An empty remote text is still a value, so
// GetStringConfig returns it and not the default.
std::optional<std::string> RemoteConfigFacade::Value(std::string_view key) const {
  if (!IsKnown(key)) return std::nullopt;
  sdk::RemoteValue value = Sdk().value(key);
  // A key the service no longer holds reads as absent, like one outside the set.
  if (value.source != sdk::ValueSource::Remote) return std::nullopt;
  return std::move(value.text);
}

std::string RemoteConfigFacade::GetStringConfig(std::string_view key, std::string defaultValue) const {
  return Value(key).value_or(std::move(defaultValue));
}

// The default applies in two cases: no remote value, or a text that does not read as a bool. The
// float and int getters follow the same pattern.
bool RemoteConfigFacade::GetBoolConfig(std::string_view key, bool defaultValue) const {
  const auto text = Value(key);
  return text ? ReadRemoteBool(*text).value_or(defaultValue) : defaultValue;
}

float RemoteConfigFacade::GetFloatConfig(std::string_view key, float defaultValue) const {
  const auto text = Value(key);
  return text ? ReadRemoteFloat(*text).value_or(defaultValue) : defaultValue;
}

int32_t RemoteConfigFacade::GetIntConfig(std::string_view key, int32_t defaultValue) const {
  const auto text = Value(key);
  return text ? ReadRemoteInt(*text).value_or(defaultValue) : defaultValue;
}

// Looks only in playfabConfig_, so neither the known keys nor the value's source matter here.
std::string RemoteConfigFacade::PlayfabStringConfig(std::string_view key, std::string defaultValue) const {
  auto it = playfabConfig_.find(key);
  return it == playfabConfig_.end() ? defaultValue : it->second;
}

int32_t RemoteConfigFacade::PlayfabIntConfig(std::string_view key, int32_t defaultValue) const {
  auto it = playfabConfig_.find(key);
  return it == playfabConfig_.end() ? defaultValue : ReadRemoteInt(it->second).value_or(defaultValue);
}

float RemoteConfigFacade::PlayfabFloatConfig(std::string_view key, float defaultValue) const {
  auto it = playfabConfig_.find(key);
  return it == playfabConfig_.end() ? defaultValue : ReadRemoteFloat(it->second).value_or(defaultValue);
}

bool RemoteConfigFacade::PlayfabBoolConfig(std::string_view key, bool defaultValue) const {
  auto it = playfabConfig_.find(key);
  if (it == playfabConfig_.end()) return defaultValue;
  const auto number = ReadRemoteInt(it->second);
  // Reads the text as an int, unlike GetBoolConfig: 1 is true, 0 or 2 is false, and text that is
  // no int gives the default.
  return number ? *number == 1 : defaultValue;
}
