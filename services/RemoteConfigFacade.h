// The state and reading rules behind RemoteConfigController and its twin GRemoteConfig: the set of
// keys the last activation listed, the fetch cycle that refreshes it, and typed reads that give the
// caller's default for a key outside the set or a value that does not read.
#pragma once

#include "core/baselib/TypeName.h"
#include "engine/datetime/time_span.h"
#include "engine/log/log.h"
#include "sdk/remote_config.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

class RemoteConfigFacade {
 public:
  // tracksFetchDone: whether the end of a fetch cycle sets isFetchDone (the twin has no such flag).
  explicit RemoteConfigFacade(bool tracksFetchDone) : tracksFetchDone_(tracksFetchDone) {}

  // The fetch cycle; logLine opens it. The task ends when the fetch-complete handling has returned
  // (on a worker thread), before the activation it starts has finished; it fails when the fetch
  // request or that handling throws.
  sdk::Task<sdk::Done> FetchData(engine::TimeSpan cacheExpiration, const char* logLine);
  void RemoteConfigFirebaseInit();
  // Replaces the known keys, in one step, with those of the active configuration; a failure reading
  // them leaves the old set and goes to the caller. Any thread.
  void ReloadFirebaseKeys();
  void FetchAndActivateAsync(const sdk::Task<sdk::Done>& fetchTask, const sdk::FetchInfo& info);

  // Main thread (the reads test the key set that a worker may be replacing).
  bool IsKnown(std::string_view key) const;
  std::string GetStringConfig(std::string_view key, std::string defaultValue) const;
  bool GetBoolConfig(std::string_view key, bool defaultValue) const;
  float GetFloatConfig(std::string_view key, float defaultValue) const;
  int32_t GetIntConfig(std::string_view key, int32_t defaultValue) const;
  // The key's value read as a JSON object into a T (members matched by name, through T's from_json).
  template <class T>
  bool GetJsonConfig(std::string_view key, std::optional<T>& result) const {
    return ReadJson(Value(key).value_or(""), key, result);
  }

  // The second source of values; nothing fills it, so each reader gives its default.
  std::string PlayfabStringConfig(std::string_view key, std::string defaultValue) const;
  int32_t PlayfabIntConfig(std::string_view key, int32_t defaultValue) const;
  float PlayfabFloatConfig(std::string_view key, float defaultValue) const;
  bool PlayfabBoolConfig(std::string_view key, bool defaultValue) const;
  template <class T>
  bool PlayfabJsonConfig(std::string_view key, std::optional<T>& result) const {
    return ReadJson(PlayfabStringConfig(key, ""), key, result);
  }

  bool isInit() const { return isInit_; }
  bool InitSuccess() const { return initSuccess_; }
  bool isFetchDone() const { return isFetchDone_; }
  std::map<std::string, std::string, std::less<>>& playfabConfig() { return playfabConfig_; }

 private:
  using KeySet = std::set<std::string, std::less<>>;

  void FetchComplete(const sdk::Task<sdk::Done>& fetchTask);
  void MarkFetchDone();
  // The active value of a known key; nullopt for any other.
  std::optional<std::string> Value(std::string_view key) const;

  template <class T>
  static bool ReadJson(const std::string& text, std::string_view key, std::optional<T>& result) {
    result.reset();
    if (text.empty()) return false;
    try {
      result = nlohmann::json::parse(text).get<T>();
      return true;
    } catch (const std::exception& e) {
      engine::log::error("GetJsonConfig {} , key {}, exception: {}", TypeName<T>(), key, e.what());
      return false;
    }
  }

  const bool tracksFetchDone_;
  // Replaced whole by a reload (on a worker) while getters read it: a reader keeps the set it took.
  mutable std::mutex keysMutex_;
  std::shared_ptr<const KeySet> firebaseRemoteKeys_ = std::make_shared<const KeySet>();
  std::map<std::string, std::string, std::less<>> playfabConfig_;
  bool isInit_ = false;
  bool initSuccess_ = false;
  std::atomic<bool> isFetchDone_{false};
};
