// Writes pictures as PNG files (8-bit RGBA, no interlacing) through libpng's simplified interface,
// which takes the frame's rows as they lie in memory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace engine {

// argb: height rows of `stride` pixels (at least width), each pixel 0xAARRGGBB, the top row first.
// False, with `error` saying why (when given; the path is left for the caller to name), when the file
// cannot be written; a partly written file is removed.
bool writePng(const std::filesystem::path& path, int width, int height, std::span<const std::uint32_t> argb, int stride,
              std::string* error);

}  // namespace engine
