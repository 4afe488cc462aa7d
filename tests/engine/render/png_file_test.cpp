// The PNG writer against an independent reader (SDL_image): every pixel, alpha included, comes back.
#include "engine/render/png_file.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {
namespace {

std::filesystem::path tempPng(const std::string& name) {
  return std::filesystem::temp_directory_path() / ("vondrake-png-" + std::to_string(::getpid()) + "-" + name + ".png");
}

// Rows of width pixels read back as 0xAARRGGBB; empty when the file does not load.
std::vector<std::uint32_t> readBack(const std::filesystem::path& path, int& width, int& height) {
  std::vector<std::uint32_t> pixels;
  SDL_Surface* loaded = IMG_Load(path.string().c_str());
  if (!loaded) return pixels;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  width = argb->w, height = argb->h;
  for (int y = 0; y < height; ++y) {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
    pixels.insert(pixels.end(), row, row + width);
  }
  SDL_FreeSurface(argb);
  return pixels;
}

TEST(PngFile, PicturesComeBackPixelForPixel) {
  struct Case {
    int width, height, stride;
  };
  // One pixel; an odd width read from wider rows; a screen-sized gradient that deflate has to work on.
  const Case cases[] = {{1, 1, 1}, {7, 5, 9}, {540, 96, 540}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    std::vector<std::uint32_t> argb(static_cast<size_t>(c.stride) * static_cast<size_t>(c.height), 0xdeadbeefu);
    std::uint32_t noise = 0x2545f491u;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        noise ^= noise << 13, noise ^= noise >> 17, noise ^= noise << 5;
        // Smooth colour with some noise in it, and every alpha from clear to opaque.
        const std::uint32_t r = static_cast<std::uint32_t>(x * 255 / c.width),
                            g = static_cast<std::uint32_t>(y * 3) & 0xff;
        argb[static_cast<size_t>(y * c.stride + x)] = (noise & 0xff000000u) | r << 16 | g << 8 | (noise & 0xff);
      }
    const auto path = tempPng(std::to_string(c.width));
    std::string error;
    ASSERT_TRUE(writePng(path, c.width, c.height, argb, c.stride, &error)) << error;
    int width = 0, height = 0;
    const std::vector<std::uint32_t> back = readBack(path, width, height);
    std::filesystem::remove(path);
    ASSERT_EQ(width, c.width) << IMG_GetError();
    ASSERT_EQ(height, c.height);
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x)
        ASSERT_EQ(back[static_cast<size_t>(y * c.width + x)], argb[static_cast<size_t>(y * c.stride + x)])
            << "at " << x << "," << y;
  }
}

TEST(PngFile, AFileThatCannotBeWrittenIsReportedAndLeavesNothing) {
  const auto path = std::filesystem::temp_directory_path() / "vondrake-no-such-folder" / "shot.png";
  const std::vector<std::uint32_t> pixel{0xff00ff00u};
  std::string error;
  EXPECT_FALSE(writePng(path, 1, 1, pixel, 1, &error));
  EXPECT_NE(error.find("cannot be opened"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace engine
