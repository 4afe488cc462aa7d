/*
 * Recognises OpenGL drivers that draw on the CPU by searching the reported renderer name,
 * lower-cased, for known driver names.
 */
#include "engine/render/renderer_choice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace engine {

bool isCpuRasteriser(std::string_view glRenderer) {
  std::string name(glRenderer);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  // Mesa's llvmpipe, softpipe and swrast, Google's SwiftShader, Microsoft's WARP-based GDI driver.
  static constexpr std::array<std::string_view, 6> kCpuDrivers{
      "llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader", "gdi generic"};
  // A driver name may sit anywhere, since drivers add details: "llvmpipe (LLVM ...)" still
  // matches.
  return std::any_of(kCpuDrivers.begin(), kCpuDrivers.end(),
                     [&](std::string_view driver) { return name.find(driver) != std::string::npos; });
}

}  // namespace engine
