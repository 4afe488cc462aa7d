// The static face shared by RemoteConfigController and its twin GRemoteConfig: each has its own key
// set and flags (its own RemoteConfigFacade) over the one remote-configuration service.
#pragma once

#include "services/RemoteConfigFacade.h"

#include <map>
#include <string>

template <bool TracksFetchDone>
class BasicRemoteConfig {
 public:
  BasicRemoteConfig() = delete;

  // Values fetched less than this long ago answer a fetch cycle.
  static constexpr double kCacheExpiryHours = 6;

  // A fetch cycle, answered from values fetched less than 6 hours ago when the service holds them.
  static sdk::Task<sdk::Done> FetchData() {
    return Facade().FetchData(engine::TimeSpan::fromHours(kCacheExpiryHours), "Fetching data...");
  }
  // The same cycle with no cache: the service must ask its server.
  static void FetchDataNow() { Facade().FetchData(engine::TimeSpan(), "Fetching data Now..."); }
  // The first call marks the configuration set up; later calls do nothing.
  static void RemoteConfigFirebaseInit() { Facade().RemoteConfigFirebaseInit(); }
  // Replaces the known keys with those of the active configuration; called by the start hook
  // (except on a first install) and after each activation.
  static void ReloadFirebaseKeys() { Facade().ReloadFirebaseKeys(); }
  static void FetchAndActivateAsync(const sdk::Task<sdk::Done>& fetchTask, const sdk::FetchInfo& info) {
    Facade().FetchAndActivateAsync(fetchTask, info);
  }

  static std::string GetStringConfig(std::string_view key, std::string defaultValue) {
    return Facade().GetStringConfig(key, std::move(defaultValue));
  }
  static bool GetBoolConfig(std::string_view key, bool defaultValue) {
    return Facade().GetBoolConfig(key, defaultValue);
  }
  static float GetFloatConfig(std::string_view key, float defaultValue) {
    return Facade().GetFloatConfig(key, defaultValue);
  }
  static int32_t GetIntConfig(std::string_view key, int32_t defaultValue) {
    return Facade().GetIntConfig(key, defaultValue);
  }
  // False and an empty result for an unknown key or an empty value; a value that does not read as a
  // T (through its from_json) also logs the error.
  template <class T>
  static bool GetJsonConfig(std::string_view key, std::optional<T>& result) {
    return Facade().GetJsonConfig(key, result);
  }

  // Readers of the second source, which nothing fills.
  static std::string PlayfabStringConfig(std::string_view key, std::string defaultValue) {
    return Facade().PlayfabStringConfig(key, std::move(defaultValue));
  }
  static int32_t PlayfabIntConfig(std::string_view key, int32_t defaultValue) {
    return Facade().PlayfabIntConfig(key, defaultValue);
  }
  static float PlayfabFloatConfig(std::string_view key, float defaultValue) {
    return Facade().PlayfabFloatConfig(key, defaultValue);
  }
  static bool PlayfabBoolConfig(std::string_view key, bool defaultValue) {
    return Facade().PlayfabBoolConfig(key, defaultValue);
  }
  template <class T>
  static bool PlayfabJsonConfig(std::string_view key, std::optional<T>& result) {
    return Facade().PlayfabJsonConfig(key, result);
  }
  template <class T>
  static bool GetRocketJsonConfig(std::string_view key, std::optional<T>& result) {
    return Facade().PlayfabJsonConfig(key, result);
  }
  static void OnLoadConfig(const std::map<std::string, std::string>&) {}

  static bool isInit() { return Facade().isInit(); }
  static bool InitSuccess() { return Facade().InitSuccess(); }
  // Set when a fetch cycle has ended (by any path but a failed activation); never reset. Any thread.
  static bool isFetchDone() requires TracksFetchDone { return Facade().isFetchDone(); }

 protected:
  static RemoteConfigFacade& Facade() {
    // Never destroyed: a fetch may still be ending on a worker while the process exits.
    static RemoteConfigFacade* facade = new RemoteConfigFacade(TracksFetchDone);
    return *facade;
  }
};
