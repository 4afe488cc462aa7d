#include "sdk/json_text.h"

#include <algorithm>

namespace sdk {
namespace {

// The deepest nesting of arrays and objects outside strings. Exact for valid JSON; text that is
// not JSON fails the parse whatever this says.
int nestingDepth(std::string_view text) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

}  // namespace

std::optional<nlohmann::json> parseJsonText(std::string_view text, std::string* error) {
  if (nestingDepth(text) > kMaxJsonDepth) {
    if (error) *error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    return std::nullopt;
  }
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {  // a syntax error, or a number no double holds ("1e999")
    if (error) *error = std::string("not valid JSON (") + e.what() + ")";
    return std::nullopt;
  }
}

}  // namespace sdk
