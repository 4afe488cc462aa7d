// How the remote configuration's value texts read as the getters' types. None of this depends on
// the device's locale: a comma-decimal device reads "0.5" as 0.5 like any other.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// "1", "true", "t", "yes", "y", "on" are true and "0", "false", "f", "no", "n", "off" and "" are
// false, in any letter case; anything else, spaces included, does not read.
std::optional<bool> ReadRemoteBool(std::string_view text);
// An optional sign and decimal digits, white space around; nothing else, and nothing out of range.
std::optional<int32_t> ReadRemoteInt(std::string_view text);
// An optional sign, digits with comma group separators in the whole part ("1,5" is 15), a point
// before the fraction, an optional exponent, white space around; nothing out of range.
std::optional<float> ReadRemoteFloat(std::string_view text);
