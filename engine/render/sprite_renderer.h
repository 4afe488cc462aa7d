// Draws a sprite at its object's transform in the world, tinted, in a sorting layer and order.
// Renderers on the "Water" layer are not drawn as sprites: together they make the liquid.
#pragma once

#include "engine/containers/enabled_list.h"
#include "engine/math/math.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/transient.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class SpriteRenderer final : public Behaviour<SpriteRenderer> {
 public:
  SpriteRenderer();
  // Template copies share the original's material; the copy makes its own on its first material().
  SpriteRenderer(const SpriteRenderer&) = default;
  ~SpriteRenderer() override;

  // Every enabled renderer on an active object, in the order they were enabled.
  static const std::vector<SpriteRenderer*>& enabledRenderers();
  // The material renderers start with: no properties, shared by all of them.
  static const MaterialPtr& defaultMaterial();

  const SpritePtr& sprite() const { return sprite_; }
  void setSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }
  Color color() const { return color_; }
  void setColor(Color color) { color_ = color; }
  bool flipX() const { return flipX_; }
  void setFlipX(bool flip) { flipX_ = flip; }
  bool flipY() const { return flipY_; }
  void setFlipY(bool flip) { flipY_ = flip; }

  const std::string& sortingLayerName() const { return sortingLayerName_; }
  void setSortingLayerName(std::string name);
  // Index in SortingLayers; a name no layer has draws in "Default" (warned once per renderer).
  int sortingLayerIndex() const;
  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int order) { sortingOrder_ = order; }

  // The material as set, possibly shared with other renderers. Null draws like the default.
  const MaterialPtr& sharedMaterial() const { return material_; }
  // This renderer's own material: the first call replaces a shared one with a copy of it, later
  // calls return that copy. The copy is freed with the renderer unless someone else holds it.
  const MaterialPtr& material();
  void setSharedMaterial(MaterialPtr material);
  // Takes `material` as this renderer's own: material() returns it without copying.
  void setMaterial(MaterialPtr material);

  // The colour it draws with: its colour times its material's "_Color" when that is set.
  Color tint() const;
  // World-space box around the sprite as placed, rotated and scaled; empty without a sprite.
  Rect bounds() const;
  // The bounds overlap the view of some enabled camera.
  bool isVisible() const;

  void onEnable() override;
  void onDisable() override;

 private:
  SpritePtr sprite_;
  MaterialPtr material_;
  Color color_;
  std::string sortingLayerName_ = "Default";
  int sortingOrder_ = 0;
  bool flipX_ = false;
  bool flipY_ = false;
  struct Runtime {
    EnabledList<SpriteRenderer>::Place listed;
    bool ownsMaterial = false;
    // The sorting layer's index, found at SortingLayers::generation() sortingLayerGeneration.
    int sortingLayerIndex = 0;
    uint32_t sortingLayerGeneration = 0;
    bool warnedLayer = false;
  };
  mutable Transient<Runtime> run_;
};

}  // namespace engine
