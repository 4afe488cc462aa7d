#include "sdk/remote_config_data.h"

#include "sdk/json_text.h"

namespace sdk {
namespace {

RemoteConfigSettings readRemoteConfigSettings(const SettingsSection& s) {
  RemoteConfigSettings settings;
  if (const nlohmann::json* values = s.raw("values")) {
    std::string why;
    settings.values = parseRemoteValues(values->dump(), &why);
    if (!settings.values) s.fail("values", why);
  }
  const std::string outcome = s.choice("outcome", {"success", "error", "throttled"}, "success");
  settings.outcome = outcome == "error"       ? RemoteConfigSettings::Outcome::Error
                     : outcome == "throttled" ? RemoteConfigSettings::Outcome::Throttled
                                              : RemoteConfigSettings::Outcome::Success;
  settings.throttleSeconds = s.seconds("throttle_seconds", 0);
  settings.delivery = s.delivery();
  return settings;
}

const SettingsReader<RemoteConfigSettings> settingsReader("remote_config", &readRemoteConfigSettings);

nlohmann::json toJson(const StoredRemoteConfig::Values& values) {
  nlohmann::json object = nlohmann::json::object();
  for (const auto& [key, text] : values) object[key] = text;
  return object;
}

// An object of texts; false for anything else.
bool fromJson(const nlohmann::json& object, StoredRemoteConfig::Values& values) {
  if (!object.is_object()) return false;
  for (const auto& [key, text] : object.items()) {
    if (!text.is_string()) return false;
    values.emplace(key, text.get<std::string>());
  }
  return true;
}

}  // namespace

std::optional<std::map<std::string, std::string>> parseRemoteValues(std::string_view jsonText, std::string* error) {
  const auto root = parseJsonText(jsonText);
  if (!root || !root->is_object()) {
    if (error) *error = "the remote values are not one JSON object";
    return std::nullopt;
  }
  std::map<std::string, std::string> values;
  for (const auto& [key, value] : root->items()) {
    if (value.is_string())
      values[key] = value.get<std::string>();
    else if (value.is_null())
      values[key] = "";
    else
      values[key] = value.dump();
  }
  return values;
}

const RemoteConfigSettings& remoteConfigSettings() { return settingsReader(); }

std::string toText(const StoredRemoteConfig& stored) {
  nlohmann::json root = {{"active", toJson(stored.active)},
                         {"fetch_time", stored.fetchTime.ticks()},
                         {"fetched_activated", stored.fetchedActivated}};
  if (stored.fetched) root["fetched"] = toJson(*stored.fetched);
  return root.dump(2);
}

std::optional<StoredRemoteConfig> readStoredRemoteConfig(std::string_view text, std::string* error) {
  const auto fail = [&](std::string why) -> std::optional<StoredRemoteConfig> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  std::string why;
  const auto root = parseJsonText(text, &why);
  if (!root) return fail(why);
  if (!root->is_object()) return fail("not a JSON object");
  StoredRemoteConfig stored;
  const auto field = [&](const char* name) { return root->contains(name) ? &root->at(name) : nullptr; };
  if (const auto* active = field("active"); active && !fromJson(*active, stored.active))
    return fail("\"active\" is not an object of texts");
  if (const auto* fetched = field("fetched")) {
    stored.fetched.emplace();
    if (!fromJson(*fetched, *stored.fetched)) return fail("\"fetched\" is not an object of texts");
  }
  if (const auto* activated = field("fetched_activated")) {
    if (!activated->is_boolean()) return fail("\"fetched_activated\" is not true or false");
    stored.fetchedActivated = activated->get<bool>();
  }
  if (const auto* ticks = field("fetch_time")) {
    const auto when = ticks->is_number_integer()
                          ? engine::DateTime::fromTicks(ticks->get<int64_t>(), engine::DateTimeKind::Utc)
                          : std::nullopt;
    if (!when) return fail("\"fetch_time\" is not a time");
    stored.fetchTime = *when;
  }
  return stored;
}

}  // namespace sdk
