/*
 * Builds a whole PNG in memory and then writes it to disk in one go. Pixels are reordered from
 * ARGB words to RGBA bytes and filtered row by row, zlib packs the result, and the packed bytes
 * become one data chunk between the header and end chunks. Problems with zlib or the file come
 * back through writePng's false result and message.
 */
#include "engine/render/png_file.h"

#include <zlib.h>

#include <array>
#include <cassert>
#include <cerrno>
#include <fstream>
#include <string_view>
#include <system_error>
#include <vector>

namespace engine {
namespace {

void appendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// length, type, data, then the CRC of type and data.
void appendChunk(std::vector<std::uint8_t>& out, std::string_view type, std::span<const std::uint8_t> data) {
  appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
  // An offset rather than a pointer, since the inserts below may move the vector's storage.
  const size_t typeAt = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  // The checksum starts at the type because PNG leaves the length out of it.
  uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
  appendBigEndian(out, static_cast<std::uint32_t>(crc));
}

// Every row carries the "Sub" filter (each byte minus the same channel of the pixel to its left):
// cheap, and it shrinks the flat areas of a screen several times over.
std::vector<std::uint8_t> filteredRows(int width, int height, std::span<const std::uint32_t> argb, int stride) {
  constexpr std::uint8_t kSubFilter = 1;
  const size_t rowBytes = 1 + static_cast<size_t>(width) * 4;
  std::vector<std::uint8_t> rows(rowBytes * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    std::uint8_t* out = rows.data() + rowBytes * static_cast<size_t>(y);
    *out++ = kSubFilter;
    // A row's first pixel has no left neighbour, so it is stored as its difference from zero.
    std::array<std::uint8_t, 4> left{};
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = argb[static_cast<size_t>(y) * static_cast<size_t>(stride) + static_cast<size_t>(x)];
      const std::array<std::uint8_t, 4> rgba{static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                                             static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 24)};
      // The subtraction wraps modulo 256: 10 after 250 is stored as 16, and a decoder adding 250
      // gets 10 back.
      for (size_t c = 0; c < 4; ++c) *out++ = static_cast<std::uint8_t>(rgba[c] - left[c]);
      left = rgba;
    }
  }
  return rows;
}

}  // namespace

bool writePng(const std::filesystem::path& path, int width, int height, std::span<const std::uint32_t> argb, int stride,
              std::string* error) {
  assert(width > 0 && height > 0 && stride >= width && "a PNG needs at least one pixel");
  // The last row may stop at width: 3 rows of width 4 at stride 6 need 2 * 6 + 4 = 16 pixels.
  assert(argb.size() >= static_cast<size_t>(height - 1) * static_cast<size_t>(stride) + static_cast<size_t>(width));
  auto fail = [&](std::string message) {
    if (error) *error = std::move(message);
    return false;
  };

  const std::vector<std::uint8_t> rows = filteredRows(width, height, argb, stride);
  // Goes into compress2 as the worst-case capacity and comes back as the real size, which the
  // resize below then applies.
  uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
  std::vector<std::uint8_t> packed(packedSize);
  if (const int z =
          compress2(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()), Z_DEFAULT_COMPRESSION);
      z != Z_OK)
    return fail("zlib could not compress the picture (error " + std::to_string(z) + ")");
  packed.resize(packedSize);

  constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  constexpr std::uint8_t kBitDepth = 8, kRgba = 6, kDeflate = 0, kAdaptiveFilters = 0, kNoInterlace = 0;
  std::vector<std::uint8_t> header;
  appendBigEndian(header, static_cast<std::uint32_t>(width));
  appendBigEndian(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {kBitDepth, kRgba, kDeflate, kAdaptiveFilters, kNoInterlace});

  std::vector<std::uint8_t> file(std::begin(kSignature), std::end(kSignature));
  // The 64 spare bytes cover the signature (8), the header chunk (25) and the framing of the other
  // two chunks (12 each), 57 in total.
  file.reserve(packed.size() + 64);
  appendChunk(file, "IHDR", header);
  appendChunk(file, "IDAT", packed);
  appendChunk(file, "IEND", {});

  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return fail("the file cannot be opened: " + std::error_code(errno, std::generic_category()).message());
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  // Closing flushes what the stream still buffers, so a full disk may show up only now; the check
  // has to come after it.
  out.close();
  if (!out) {
    // Read before the removal, which may change errno.
    const std::string why = std::error_code(errno, std::generic_category()).message();
    std::error_code ignored;
    std::filesystem::remove(path, ignored);  // a cut-off picture would only mislead whoever opens it
    return fail("writing the file failed: " + why);
  }
  return true;
}

}  // namespace engine
