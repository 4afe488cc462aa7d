// Writer and bounds-checked reader of the local storage layout.
#include "core/baselib/LocalStorageFormat.h"

#include <bit>
#include <cassert>
#include <cstring>
#include <limits>

namespace {

// Turns a map of typed values into one byte string and back. Encode puts the header, the entries
// in key order and the checksum through a Writer. Decode settles the magic, layout and checksum
// before it walks the entries with a Reader, and gives back either a complete map or a problem
// text, never part of a map. WriteValue and ReadValue mirror each other field by field, so a
// change to one needs the same change in the other.
constexpr char kMagic[4] = {'N', 'V', 'L', 'S'};
// Magic, layout and entry count make 10 bytes; with the checksum, an empty map encodes to 14, the
// shortest input Decode takes.
constexpr size_t kHeaderSize = 4 + 2 + 4;
constexpr size_t kChecksumSize = 4;
// Key length, empty key, tag and the smallest value (a bool).
constexpr size_t kSmallestEntry = 4 + 1 + 1;

// These numbers are stored in files, so renumbering one would make existing files misread. 0 is no
// tag and ReadValue refuses it.
enum Tag : uint8_t { kInt = 1, kFloat, kDouble, kString, kBool, kDateTime, kEnum, kObject };

uint32_t Fnv1a(std::string_view bytes) {
  uint32_t hash = 2166136261u;
  for (const char c : bytes) {
    // Without the cast, a signed char such as 0xE9 would widen to 0xFFFFFFE9 and change the hash
    // between platforms.
    hash ^= static_cast<uint8_t>(c);
    hash *= 16777619u;
  }
  return hash;
}

class Writer {
 public:
  void U8(uint8_t v) { out_.push_back(static_cast<char>(v)); }
  void U16(uint16_t v) { Little(v, 2); }
  void U32(uint32_t v) { Little(v, 4); }
  void U64(uint64_t v) { Little(v, 8); }
  void Text(std::string_view text) {
    assert(text.size() <= std::numeric_limits<uint32_t>::max());
    U32(static_cast<uint32_t>(text.size()));
    out_.append(text);
  }
  // Mutable so that Encode can append the magic without a length prefix and move the result out at
  // the end.
  std::string& bytes() { return out_; }

 private:
  // Shifting gives the same bytes on any host: U16(1) writes 01 00.
  void Little(uint64_t v, int count) {
    for (int i = 0; i < count; ++i) out_.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  }
  std::string out_;
};

class Reader {
 public:
  // Keeps only a view, so the bytes must outlive the reader.
  explicit Reader(std::string_view bytes) : in_(bytes) {}
  size_t left() const { return in_.size() - at_; }
  bool U8(uint8_t& v) {
    uint64_t w = 0;
    if (!Little(w, 1)) return false;
    v = static_cast<uint8_t>(w);
    return true;
  }
  bool U16(uint16_t& v) {
    uint64_t w = 0;
    if (!Little(w, 2)) return false;
    v = static_cast<uint16_t>(w);
    return true;
  }
  bool U32(uint32_t& v) {
    uint64_t w = 0;
    if (!Little(w, 4)) return false;
    v = static_cast<uint32_t>(w);
    return true;
  }
  bool U64(uint64_t& v) { return Little(v, 8); }
  bool Text(std::string& text) {
    uint32_t length = 0;
    // Comparing with what is left, instead of adding to the position, cannot overflow on a huge
    // length.
    if (!U32(length) || length > left()) return false;
    text.assign(in_.substr(at_, length));
    at_ += length;
    return true;
  }

 private:
  // The position never passes the end, so left() cannot wrap below zero. A failed read changes
  // neither the position nor v.
  bool Little(uint64_t& v, int count) {
    if (left() < static_cast<size_t>(count)) return false;
    v = 0;
    for (int i = 0; i < count; ++i) v |= uint64_t{static_cast<uint8_t>(in_[at_ + static_cast<size_t>(i)])} << (8 * i);
    at_ += static_cast<size_t>(count);
    return true;
  }
  std::string_view in_;
  size_t at_ = 0;
};

void WriteValue(Writer& w, const LocalStorageValue& value) {
  std::visit(
      [&w](const auto& v) {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, int32_t>) {
          w.U8(kInt);
          w.U32(static_cast<uint32_t>(v));
        } else if constexpr (std::is_same_v<V, float>) {
          w.U8(kFloat);
          w.U32(std::bit_cast<uint32_t>(v));
        } else if constexpr (std::is_same_v<V, double>) {
          w.U8(kDouble);
          w.U64(std::bit_cast<uint64_t>(v));
        } else if constexpr (std::is_same_v<V, std::string>) {
          w.U8(kString);
          w.Text(v);
        } else if constexpr (std::is_same_v<V, bool>) {
          w.U8(kBool);
          w.U8(v ? 1 : 0);
        } else if constexpr (std::is_same_v<V, engine::DateTime>) {
          w.U8(kDateTime);
          w.U64(static_cast<uint64_t>(v.ticks()));
          w.U8(static_cast<uint8_t>(v.kind()));
        } else if constexpr (std::is_same_v<V, LocalStorageEnum>) {
          w.U8(kEnum);
          w.Text(v.type);
          w.U64(static_cast<uint64_t>(v.value));
          w.U8(v.int32Underlying ? 1 : 0);
        } else {
          // A type added to the variant stops compilation here until it gets a branch of its own.
          static_assert(std::is_same_v<V, LocalStorageObject>);
          w.U8(kObject);
          w.Text(v.type);
          w.Text(v.bytes);
        }
      },
      value);
}

// False when the value is cut short or not one a writer of this layout makes.
bool ReadValue(Reader& r, LocalStorageValue& value) {
  uint8_t tag = 0;
  if (!r.U8(tag)) return false;
  switch (tag) {
    case kInt: {
      uint32_t v = 0;
      if (!r.U32(v)) return false;
      value = static_cast<int32_t>(v);
      return true;
    }
    case kFloat: {
      uint32_t v = 0;
      if (!r.U32(v)) return false;
      value = std::bit_cast<float>(v);
      return true;
    }
    case kDouble: {
      uint64_t v = 0;
      if (!r.U64(v)) return false;
      value = std::bit_cast<double>(v);
      return true;
    }
    case kString: {
      std::string v;
      if (!r.Text(v)) return false;
      value = std::move(v);
      return true;
    }
    case kBool: {
      uint8_t v = 0;
      if (!r.U8(v) || v > 1) return false;
      value = v == 1;
      return true;
    }
    case kDateTime: {
      uint64_t ticks = 0;
      uint8_t kind = 0;
      // The kind is range-checked before it is cast to the enumeration; ticks that fromTicks
      // refuses fail the read just below.
      if (!r.U64(ticks) || !r.U8(kind) || kind > static_cast<uint8_t>(engine::DateTimeKind::Local)) return false;
      const auto date =
          engine::DateTime::fromTicks(static_cast<int64_t>(ticks), static_cast<engine::DateTimeKind>(kind));
      if (!date) return false;
      value = *date;
      return true;
    }
    case kEnum: {
      LocalStorageEnum v;
      uint64_t raw = 0;
      uint8_t int32Underlying = 0;
      if (!r.Text(v.type) || !r.U64(raw) || !r.U8(int32Underlying) || int32Underlying > 1) return false;
      v.value = static_cast<int64_t>(raw);
      v.int32Underlying = int32Underlying == 1;
      value = std::move(v);
      return true;
    }
    case kObject: {
      LocalStorageObject v;
      if (!r.Text(v.type) || !r.Text(v.bytes)) return false;
      value = std::move(v);
      return true;
    }
    default: return false;
  }
}

}  // namespace

std::string LocalStorageFormat::Encode(const LocalStorageMap& map) {
  Writer w;
  w.bytes().append(kMagic, sizeof kMagic);
  w.U16(kLayout);
  assert(map.size() <= std::numeric_limits<uint32_t>::max());
  w.U32(static_cast<uint32_t>(map.size()));
  for (const auto& [key, value] : map) {
    w.Text(key);
    WriteValue(w, value);
  }
  // The hash is computed before U32 appends anything, so it covers exactly the bytes ahead of the
  // checksum.
  w.U32(Fnv1a(w.bytes()));
  return std::move(w.bytes());
}

LocalStorageFormat::Decoded LocalStorageFormat::Decode(std::string_view bytes) {
  if (bytes.empty()) return {std::nullopt, "the file is empty"};
  if (bytes.size() < kHeaderSize + kChecksumSize || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
    return {std::nullopt, "it is not a local storage file"};
  }
  Reader header(bytes.substr(sizeof kMagic));
  uint16_t layout = 0;
  // The result can be ignored, as the size check above guarantees these two bytes.
  header.U16(layout);
  // Tested ahead of the checksum, so a file of layout 2 is reported as newer even if its last four
  // bytes are no checksum of this kind.
  if (layout > kLayout) {
    return {std::nullopt, "it was written in layout " + std::to_string(layout) + " by a newer version of the game"};
  }
  if (layout == 0) return {std::nullopt, "it names no layout"};
  const std::string_view body = bytes.substr(0, bytes.size() - kChecksumSize);
  Reader trailer(bytes.substr(body.size()));
  uint32_t checksum = 0;
  trailer.U32(checksum);
  if (checksum != Fnv1a(body)) return {std::nullopt, "its checksum does not match (cut short or overwritten)"};

  Reader r(body.substr(sizeof kMagic + 2));
  uint32_t count = 0;
  r.U32(count);
  // Bounds the loop before any entry is read. With 17 bytes left, 17 / 6 allows at most 2 entries,
  // so a count of 3 is refused; dividing also avoids an overflowing product.
  if (count > r.left() / kSmallestEntry) return {std::nullopt, "it claims more entries than it holds"};
  LocalStorageMap map;
  for (uint32_t i = 0; i < count; ++i) {
    std::string key;
    LocalStorageValue value;
    if (!r.Text(key) || !ReadValue(r, value)) return {std::nullopt, "entry " + std::to_string(i) + " is malformed"};
    // Written in key order, so a key out of order (or repeated) is not of our making.
    if (!map.empty() && !(map.rbegin()->first < key)) {
      return {std::nullopt, "entry " + std::to_string(i) + " is out of key order"};
    }
    // Keys arrive in ascending order, so the end is always the right hint and no search is needed.
    map.emplace_hint(map.end(), std::move(key), std::move(value));
  }
  // Catches a count lower than the entries present, which would otherwise drop the rest silently.
  if (r.left() != 0) return {std::nullopt, "bytes follow the last entry"};
  return {std::move(map), {}};
}
