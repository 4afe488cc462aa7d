// The byte layout of the local storage file: a fixed set of value tags, every length checked
// against the bytes that are really there, and a checksum over the whole file. A type name in the
// file is only compared with the type a getter asks for; it never chooses what gets built.
#pragma once

#include "engine/datetime/date_time.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// An enumeration value with the name of its type.
struct LocalStorageEnum {
  std::string type;
  int64_t value = 0;
  bool int32Underlying = false;  // its underlying type is a 32-bit integer
  bool operator==(const LocalStorageEnum&) const = default;
};

// A record in its own serialised form, with the name of its type.
struct LocalStorageObject {
  std::string type;
  std::string bytes;
  bool operator==(const LocalStorageObject&) const = default;
};

using LocalStorageValue =
    std::variant<int32_t, float, double, std::string, bool, engine::DateTime, LocalStorageEnum, LocalStorageObject>;
using LocalStorageMap = std::map<std::string, LocalStorageValue, std::less<>>;

class LocalStorageFormat {
 public:
  // Layout 1: "NVLS", u16 layout, u32 entry count, entries (u32 key length, key, u8 tag, value),
  // u32 FNV-1a of everything before it. Integers little-endian; floats as their bit patterns.
  static constexpr uint16_t kLayout = 1;

  static std::string Encode(const LocalStorageMap& map);

  struct Decoded {
    std::optional<LocalStorageMap> map;  // nullopt when the bytes are not a whole map of ours
    std::string problem;                 // what is wrong with them, for the log
  };
  // Never throws or crashes on any input; allocates no more than the input's size suggests.
  static Decoded Decode(std::string_view bytes);
};
