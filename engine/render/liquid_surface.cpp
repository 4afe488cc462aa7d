#include "engine/render/liquid_surface.h"

#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

std::vector<LiquidSurface*>& enabledSurfaces() {
  static std::vector<LiquidSurface*> surfaces;
  return surfaces;
}

}  // namespace

LiquidSurface::~LiquidSurface() { std::erase(enabledSurfaces(), this); }

LiquidSurface* LiquidSurface::active() {
  const auto& surfaces = enabledSurfaces();
  return surfaces.empty() ? nullptr : surfaces.front();
}

void LiquidSurface::setCellPixels(int pixels) { cellPixels_ = std::clamp(pixels, 1, 16); }

SpriteRenderer* LiquidSurface::quad() const { return getComponent<SpriteRenderer>(); }

float LiquidSurface::opacity() const {
  static const int kOpacityId = Material::propertyToId(kOpacityProperty);
  const SpriteRenderer* renderer = quad();
  if (!renderer || !renderer->sharedMaterial()) return 1;
  return clamp01(renderer->sharedMaterial()->getFloat(kOpacityId, 1));
}

void LiquidSurface::onEnable() { enabledSurfaces().push_back(this); }

void LiquidSurface::onDisable() { std::erase(enabledSurfaces(), this); }

}  // namespace engine
