/*
 * Keeps the enabled liquid surfaces in one shared list, joined and left through the component's
 * enable and disable calls, and answers the renderer's questions about the front one, its quad and
 * that quad's opacity.
 */
#include "engine/render/liquid_surface.h"

#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

EnabledList<LiquidSurface>& enabledSurfaces() { return enabledComponents<LiquidSurface>(); }

}  // namespace

LiquidSurface::~LiquidSurface() {
  // A surface destroyed while still listed has to leave here, or active() could hand out a pointer
  // to a dead object.
  if (listed_.value.listed()) enabledSurfaces().remove(listed_.value);
}

LiquidSurface* LiquidSurface::active() {
  const auto& surfaces = enabledSurfaces().items();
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

void LiquidSurface::onEnable() { enabledSurfaces().add(*this, listed_.value); }

void LiquidSurface::onDisable() { enabledSurfaces().remove(listed_.value); }

}  // namespace engine
