// The OpenGL drivers that draw on the CPU, by the names they give themselves, and real GPUs'.
#include "engine/render/renderer_choice.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RendererChoice, KnowsTheDriversThatDrawOnTheCpu) {
  const std::pair<const char*, bool> cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"Mesa X11 swrast", true},
      {"Google SwiftShader", true},
      {"GDI Generic", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
      {"virgl (Mesa)", false},
      {"", false},
  };
  for (const auto& [name, cpu] : cases) EXPECT_EQ(isCpuRasteriser(name), cpu) << name;
}

}  // namespace
}  // namespace engine
