#include "sdk/local_remote_config.h"

#include "engine/log/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/resources.h"
#include "engine/storage/atomic_file.h"
#include "sdk/reachability.h"
#include "sdk/stand_in.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

namespace sdk {
namespace {

constexpr const char* kStoreFile = "remote-config.json";

// Static initialisation runs on the main thread.
const std::thread::id kMainThread = std::this_thread::get_id();

}  // namespace

RemoteConfig& RemoteConfig::defaultInstance() {
  return Installed<RemoteConfig>::orStandIn(&LocalRemoteConfig::instance);
}

void RemoteConfig::install(RemoteConfig* replacement) { Installed<RemoteConfig>::replacement = replacement; }

LocalRemoteConfig& LocalRemoteConfig::instance() {
  // Never destroyed: a worker may still be answering while the process exits.
  static LocalRemoteConfig* standIn = new LocalRemoteConfig;
  return *standIn;
}

std::map<std::string, std::string> LocalRemoteConfig::serverValues() const {
  // Tests whether values were given, not whether there are any: an empty object in the settings
  // serves an empty set and does not fall back to the content file.
  if (const auto& values = remoteConfigSettings().values) return *values;
  const auto file = engine::Resources::contentFolder() / "remote_config.json";
  std::string why;
  // Read again for each fetch, so an edited file is served without a restart. A file that cannot
  // be read or parsed is logged and serves an empty set.
  const auto text = engine::readWholeFile(file, &why);
  if (!text) {
    engine::log::error("The remote configuration server has nothing to serve ({})", why);
    return {};
  }
  auto values = parseRemoteValues(*text, &why);
  if (!values) {
    engine::log::error("The remote configuration server cannot serve {}: {}", file.string(), why);
    return {};
  }
  return *values;
}

std::filesystem::path LocalRemoteConfig::boundFolder() const {
  // The engine belongs to the main thread; workers use the folder it last bound.
  if (std::this_thread::get_id() == kMainThread)
    return engine::Engine::exists() ? engine::Engine::current().dataFolder() : std::filesystem::path();
  std::lock_guard lock(mutex_);
  return folder_;
}

LocalRemoteConfig::Stored& LocalRemoteConfig::storedLocked(const std::filesystem::path& folder) const {
  if (folder == folder_) return stored_;
  folder_ = folder;
  stored_ = {};
  if (folder.empty()) return stored_;
  const std::filesystem::path file = folder / kStoreFile;
  std::string why;
  engine::ReadFailure failure{};
  const auto text = engine::readDataFile(file, kStoredRemoteConfigMaxBytes, &why, &failure);
  if (!text && failure == engine::ReadFailure::Missing) return stored_;
  std::optional<Stored> loaded = text ? readStoredRemoteConfig(*text, &why) : std::nullopt;
  if (loaded) {
    stored_ = std::move(*loaded);
    return stored_;
  }
  // Kept for a look, out of the way of the next save; the run starts without a stored configuration.
  std::string keptAs, moveError;
  const bool moved = engine::moveAside(file, &keptAs, &moveError);
  engine::log::error("The stored remote configuration {} is unusable ({}); {}; starting without one", file.string(),
                     why, moved ? "kept as " + keptAs : "could not be moved aside: " + moveError);
  ServiceLog::note("remote_config", "store_unusable",
                   {{"file", file.string()}, {"why", why}, {"kept_as", moved ? keptAs : ""}});
  return stored_;
}

void LocalRemoteConfig::saveLocked() const {
  if (folder_.empty()) return;
  std::string why;
  if (!engine::writeFileAtomically(folder_ / kStoreFile, toText(stored_), &why)) {
    engine::log::error("The remote configuration could not be stored ({}); the next run starts without it", why);
    ServiceLog::note("remote_config", "store_not_saved", {{"why", why}});
  }
}

void LocalRemoteConfig::answerLater(std::string operation, std::function<void()> answer) const {
  // Wraps the answer so that copies share one flag. Under "twice" two workers may arrive together,
  // and the atomic exchange lets just one of them run the answer, so a task is not completed
  // twice.
  const Delivery how = remoteConfigSettings().delivery;
  // A second answer to one request repeats nothing: the request was served by the first.
  answer = [answer = std::move(answer), served = std::make_shared<std::atomic<bool>>(false)] {
    if (!served->exchange(true)) answer();
  };
  // The service always answers on a worker; "twice" gives the same answer a second time.
  const int times = how.mode == Delivery::Mode::Twice ? 2 : 1;
  for (int i = 0; i < times; ++i)
    deliver(how.mode == Delivery::Mode::Never ? how : Delivery{how.delaySeconds, Delivery::Mode::Worker},
            "remote_config", operation, nlohmann::json::object(), answer);
}

Task<Done> LocalRemoteConfig::fetch(engine::TimeSpan cacheExpiration) {
  Task<Done> task;
  const std::filesystem::path folder = boundFolder();
  {
    std::lock_guard lock(mutex_);
    storedLocked(folder);
    info_.lastFetchStatus = LastFetchStatus::Pending;
  }
  ServiceLog::call("remote_config", "fetch", {{"cache_expiration_seconds", cacheExpiration.totalSeconds()}});
  const bool online = Reachability::defaultInstance().isReachable();
  answerLater("fetch",
              [this, task, cacheExpiration, online, folder] { fetchNow(task, cacheExpiration, online, folder); });
  return task;
}

void LocalRemoteConfig::fetchNow(Task<Done> task, engine::TimeSpan cacheExpiration, bool online,
                                 const std::filesystem::path& folder) {
  // Read before taking the lock: serving may read the content file.
  const auto served = serverValues();
  std::string failure;
  const char* answeredFrom = "cache";
  {
    const RemoteConfigSettings& settings = remoteConfigSettings();
    std::lock_guard lock(mutex_);
    Stored& stored = storedLocked(folder);
    const engine::DateTime now = engine::DateTime::utcNow();
    // The limit is exclusive: with a one-hour expiry, a set fetched at 12:00 is still used at
    // 12:59 but not at 13:00. An expiry of zero makes a set count as old at once.
    const bool cached = stored.fetched && now - stored.fetchTime < cacheExpiration;
    const bool forcedThrottle = settings.outcome == RemoteConfigSettings::Outcome::Throttled;
    const engine::DateTime windowEnd = stored.fetchTime.addSeconds(settings.throttleSeconds);
    // With throttle_seconds 300 and a last fetch at 12:00:00, a fetch at 12:04:59 is throttled and
    // one at 12:05:00 passes. A tick count of 0 means no fetch has been stored, so the first is
    // never held back by the window.
    const bool throttled =
        forcedThrottle || (settings.throttleSeconds > 0 && stored.fetchTime.ticks() != 0 && now < windowEnd);
    // The order of the cases matters: a fresh cache succeeds even when offline or throttled, and a
    // request that cannot leave the device is not throttled. The failing cases leave the stored
    // sets and fetchTime alone, so earlier values stay usable.
    if (cached) {
      info_.lastFetchStatus = LastFetchStatus::Success;
      info_.fetchTime = stored.fetchTime;
    } else if (!online) {
      info_.lastFetchStatus = LastFetchStatus::Failure;
      info_.lastFetchFailureReason = FetchFailureReason::Error;
      failure = "the network is unreachable";
      answeredFrom = "offline";
    } else if (throttled) {
      info_.lastFetchStatus = LastFetchStatus::Failure;
      info_.lastFetchFailureReason = FetchFailureReason::Throttled;
      // A forced throttle has no real window, so its end is made up, at least 60 seconds ahead: 10
      // in the settings gives 60, and 300 gives 300.
      info_.throttledEndTime = forcedThrottle ? now.addSeconds(std::max(settings.throttleSeconds, 60.0)) : windowEnd;
      failure = "the fetch was throttled";
      answeredFrom = "throttled";
    } else if (settings.outcome == RemoteConfigSettings::Outcome::Error) {
      info_.lastFetchStatus = LastFetchStatus::Failure;
      info_.lastFetchFailureReason = FetchFailureReason::Error;
      failure = "the server answered with an error";
      answeredFrom = "server error";
    } else {
      stored.fetched = Values(served.begin(), served.end());
      // Marks the set as new, even if its contents equal the last one, so the next activation
      // compares and copies it.
      stored.fetchedActivated = false;
      stored.fetchTime = now;
      info_.lastFetchStatus = LastFetchStatus::Success;
      info_.fetchTime = now;
      answeredFrom = "server";
      saveLocked();
    }
  }
  ServiceLog::callback("remote_config", "fetch_result", {{"answered_from", answeredFrom}});
  // The task ends after the lock is released: the mutex is not recursive, and a continuation that
  // calls fetchInfo() on this thread would block forever.
  if (failure.empty())
    task.complete(Done{});
  else
    task.fail(failure);
}

FetchInfo LocalRemoteConfig::fetchInfo() const {
  std::lock_guard lock(mutex_);
  return info_;
}

Task<bool> LocalRemoteConfig::fetchAndActivate() {
  Task<bool> task;
  const std::filesystem::path folder = boundFolder();
  ServiceLog::call("remote_config", "fetch_and_activate");
  answerLater("fetch_and_activate", [this, task, folder]() mutable {
    bool changed = false;
    {
      std::lock_guard lock(mutex_);
      Stored& stored = storedLocked(folder);
      // Without a newly fetched set the active configuration stays.
      if (stored.fetched && !stored.fetchedActivated) {
        // Compared before the copy, which would make the sets equal. The flag below makes a second
        // activation of the same set report false.
        changed = stored.active != *stored.fetched;
        stored.active = *stored.fetched;
        stored.fetchedActivated = true;
        saveLocked();
      }
    }
    // Outside the lock: the continuation reads the keys.
    task.complete(changed);
  });
  return task;
}

std::vector<std::string> LocalRemoteConfig::keys() const {
  const std::filesystem::path folder = boundFolder();
  std::lock_guard lock(mutex_);
  std::vector<std::string> list;
  for (const auto& [key, text] : storedLocked(folder).active) list.push_back(key);
  return list;
}

// Returns a copy, so the result stays valid after the lock is gone. An absent key and a key with
// empty text both give ""; only the source, Static or Remote, tells them apart.
RemoteValue LocalRemoteConfig::value(std::string_view key) const {
  const std::filesystem::path folder = boundFolder();
  std::lock_guard lock(mutex_);
  const Values& active = storedLocked(folder).active;
  auto it = active.find(key);
  if (it == active.end()) return {};
  return {it->second, ValueSource::Remote};
}

}  // namespace sdk
