// Marks the quad the liquid is shown on. The SpriteRenderer on the same object places the liquid in
// the draw order (its sorting layer and order) and its material's "_Opacity" sets how opaque it is;
// the quad's own sprite is not drawn, and disabling that renderer hides the liquid. The look of the
// surface is tuned here.
#pragma once

#include "engine/containers/enabled_list.h"
#include "engine/scene/component.h"
#include "engine/scene/transient.h"

namespace engine {

class SpriteRenderer;

class LiquidSurface final : public Behaviour<LiquidSurface> {
 public:
  LiquidSurface() = default;
  LiquidSurface(const LiquidSurface&) = default;  // template copies
  ~LiquidSurface() override;

  // The first enabled surface, or null: the liquid then draws on top of the sprites at opacity 1.
  static LiquidSurface* active();

  // The density at which the surface lies; a lone drop's density peaks at 1 at its centre.
  float threshold() const { return threshold_; }
  void setThreshold(float density) { threshold_ = density; }
  // How far a drop's density reaches, as a multiple of its radius. Further reach merges drops sooner.
  float spread() const { return spread_; }
  void setSpread(float radii) { spread_ = radii; }
  // Game-view pixels per density cell each way: the field's coarseness (1..16).
  int cellPixels() const { return cellPixels_; }
  void setCellPixels(int pixels);

  // The quad's renderer, or null when the object has none.
  SpriteRenderer* quad() const;
  // "_Opacity" of the quad's material, clamped to 0..1; 1 when the property is not set.
  float opacity() const;

  void onEnable() override;
  void onDisable() override;

 private:
  float threshold_ = 0.5f;
  float spread_ = 2.0f;
  int cellPixels_ = 4;
  Transient<EnabledList<LiquidSurface>::Place> listed_;
};

}  // namespace engine
