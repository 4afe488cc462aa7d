// Which of SDL's renderers a window draws with. The first choice is the GPU's; but an OpenGL
// driver that rasterises on the CPU (Mesa's llvmpipe on a machine without a GPU or under a virtual
// display) spends several threads and about twice the CPU time SDL's own software renderer needs
// for the same picture, so the window takes the software renderer then, unless SDL_RENDER_DRIVER
// names one.
#pragma once

#include <string_view>

namespace engine {

// True for the name an OpenGL driver gives itself (GL_RENDERER) when it draws on the CPU.
bool isCpuRasteriser(std::string_view glRenderer);

}  // namespace engine
