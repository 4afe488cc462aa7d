// Shared reading steps of the catalogue files; included by the catalogue sources only, so the JSON
// library stays out of the headers other code sees.
#pragma once

#include "engine/log/log.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace catalogue_json {

// The array under listKey of a file holding one JSON object; nothing (with a logged error naming the
// asset) when the text is not JSON or has no such array.
inline std::optional<nlohmann::json> ReadList(std::string_view text, std::string_view asset, const char* listKey) {
  nlohmann::json root = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (root.is_discarded()) {
    engine::log::error("{}: the file is not valid JSON; the catalogue stays empty until it is fixed", asset);
    return std::nullopt;
  }
  if (!root.is_object() || !root.contains(listKey) || !root[listKey].is_array()) {
    engine::log::error("{}: the file has no \"{}\" list; the catalogue stays empty until it is fixed", asset, listKey);
    return std::nullopt;
  }
  return std::move(root[listKey]);
}

// An optional text member: empty when absent, nothing when present but not a text.
inline std::optional<std::string> OptionalText(const nlohmann::json& entry, const char* key) {
  auto it = entry.find(key);
  if (it == entry.end()) return std::string();
  if (!it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// An optional bool member: false when absent, nothing when present but not true or false.
inline std::optional<bool> OptionalBool(const nlohmann::json& entry, const char* key) {
  auto it = entry.find(key);
  if (it == entry.end()) return false;
  if (!it->is_boolean()) return std::nullopt;
  return it->get<bool>();
}

}  // namespace catalogue_json
