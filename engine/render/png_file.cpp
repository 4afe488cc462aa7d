#include "engine/render/png_file.h"

#include <png.h>

#include <bit>
#include <cassert>
#include <cerrno>
#include <cstdio>
#include <system_error>

namespace engine {
namespace {

// A 0xAARRGGBB pixel lies in memory as B, G, R, A on a little-endian machine, A, R, G, B on a big one.
constexpr png_uint_32 kArgbInMemory = std::endian::native == std::endian::little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
constexpr int kChannels = 4;

std::string lastSystemError() { return std::error_code(errno, std::generic_category()).message(); }

}  // namespace

bool writePng(const std::filesystem::path& path, int width, int height, std::span<const std::uint32_t> argb, int stride,
              std::string* error) {
  assert(width > 0 && height > 0 && stride >= width && "a PNG needs at least one pixel");
  assert(argb.size() >= static_cast<size_t>(height - 1) * static_cast<size_t>(stride) + static_cast<size_t>(width));
  auto fail = [&](std::string message) {
    if (error) *error = std::move(message);
    return false;
  };

  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return fail("the file cannot be opened: " + lastSystemError());
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = kArgbInMemory;
  // The row stride is counted in channels; libpng frees what it allocated before it returns.
  const bool written = png_image_write_to_stdio(&image, file, 0, argb.data(), stride * kChannels, nullptr) != 0;
  const bool closed = std::fclose(file) == 0;
  if (written && closed) return true;
  const std::string why = written ? lastSystemError() : std::string(image.message);
  std::error_code ignored;
  std::filesystem::remove(path, ignored);  // a cut-off picture would only mislead whoever opens it
  return fail("writing the file failed: " + why);
}

}  // namespace engine
