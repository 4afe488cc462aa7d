// Remote configuration: typed getters over the keys of the last activated configuration. No remote
// configuration service is wired into this build yet, so no key is known and every getter gives the
// caller's default.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

class RemoteConfigController {
 public:
  RemoteConfigController() = delete;

  // Replaces the known keys with those of the active configuration; called by the start hook
  // (except on a first install).
  static void ReloadFirebaseKeys();
  // defaultValue when the key is unknown or its value is not a whole number.
  static int32_t GetIntConfig(std::string_view key, int32_t defaultValue);
  static float GetFloatConfig(std::string_view key, float defaultValue);
  static bool GetBoolConfig(std::string_view key, bool defaultValue);
  // The key's JSON text read as a T; false (and no result) when the key is unknown.
  template <class T>
  static bool GetJsonConfig(std::string_view, std::optional<T>& result) {
    result.reset();
    return false;
  }
};
