// The remote force-update rule ("force_update_config"): which builds, in which countries, get the
// update box. A field missing from the JSON keeps its zero value.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

struct ForceUpdateConfig {
  bool isOn = false;
  int32_t min_version_and = 0;     // builds below it get the optional box
  int32_t target_version_and = 0;  // builds below it get the forced box
  int32_t min_version_ios = 0;     // not used by this Android build
  int32_t target_version_ios = 0;
  int32_t time_delay_show = 0;        // seconds between two showings of the optional box
  std::vector<std::string> countrys;  // "ALL" stands for every country
};

inline void from_json(const nlohmann::json& json, ForceUpdateConfig& config) {
  config = {};
  config.isOn = json.value("isOn", false);
  config.min_version_and = json.value("min_version_and", 0);
  config.target_version_and = json.value("target_version_and", 0);
  config.min_version_ios = json.value("min_version_ios", 0);
  config.target_version_ios = json.value("target_version_ios", 0);
  config.time_delay_show = json.value("time_delay_show", 0);
  if (auto it = json.find("countrys"); it != json.end() && !it->is_null())
    config.countrys = it->get<std::vector<std::string>>();
}
