// JSON that comes from files others can touch: the services settings, the stand-ins' stores in the
// data folder. Nesting is capped before parsing, since the recursive walks that copy, compare and
// print a value overflow the stack on one nested tens of thousands deep.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace sdk {

// More levels of arrays and objects than any file of ours needs.
inline constexpr int kMaxJsonDepth = 64;

// The value `text` holds, or nullopt with *error (when given): "not valid JSON (...)" or "nested
// deeper than 64 levels".
std::optional<nlohmann::json> parseJsonText(std::string_view text, std::string* error = nullptr);

}  // namespace sdk
