/*
 * Keeps each enabled renderer in the engine's list for its type and works out what drawing needs:
 * layer index, material, tint and world box. onEnable and onDisable move the renderer in and out
 * of that list, and the destructor covers one still listed. The layer index is cached against the
 * SortingLayers generation, while a material counts as shared until material() copies it or
 * setMaterial() hands one over.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/render/sorting_layers.h"
#include "engine/scene/engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {
namespace {

EnabledList<SpriteRenderer>& enabledList() { return enabledComponents<SpriteRenderer>(); }

}  // namespace

SpriteRenderer::SpriteRenderer() : material_(defaultMaterial()) {}

SpriteRenderer::~SpriteRenderer() {
  if (run_.value.listed.listed()) onDisable();
}

const std::vector<SpriteRenderer*>& SpriteRenderer::enabledRenderers() { return enabledList().items(); }

const MaterialPtr& SpriteRenderer::defaultMaterial() {
  static const MaterialPtr material = std::make_shared<Material>("Sprite");
  return material;
}

void SpriteRenderer::onEnable() { enabledList().add(*this, run_.value.listed); }

void SpriteRenderer::onDisable() { enabledList().remove(run_.value.listed); }

// Puts the cached generation back to its starting 0 so the index found for the old name is not
// kept, and lets the new name have its own warning.
void SpriteRenderer::setSortingLayerName(std::string name) {
  sortingLayerName_ = std::move(name);
  run_.value.sortingLayerGeneration = 0;
  run_.value.warnedLayer = false;
}

int SpriteRenderer::sortingLayerIndex() const {
  if (run_.value.sortingLayerGeneration != SortingLayers::generation()) {
    run_.value.sortingLayerGeneration = SortingLayers::generation();
    run_.value.sortingLayerIndex = SortingLayers::indexOf(sortingLayerName_);
    if (run_.value.sortingLayerIndex < 0) {
      if (!run_.value.warnedLayer) {
        log::warn(
            "\"{}\" asks for sorting layer \"{}\", which does not exist; it draws in \"Default\" until "
            "SortingLayers::add makes that layer",
            name(), sortingLayerName_);
        run_.value.warnedLayer = true;
      }
      // The fallback is cached like a found index, so later calls skip the lookup until the
      // generation or the name changes. Index 0 is used when "Default" is missing too.
      run_.value.sortingLayerIndex = std::max(SortingLayers::indexOf("Default"), 0);
    }
  }
  return run_.value.sortingLayerIndex;
}

// A shared "Sprite" becomes this renderer's "Sprite (Instance)"; a null material becomes a fresh
// one named "Material (Instance)".
const MaterialPtr& SpriteRenderer::material() {
  if (!run_.value.ownsMaterial) {
    auto own = material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
    own->setName((material_ ? material_->name() : std::string("Material")) + " (Instance)");
    material_ = std::move(own);
    run_.value.ownsMaterial = true;
  }
  return material_;
}

void SpriteRenderer::setSharedMaterial(MaterialPtr material) {
  material_ = std::move(material);
  run_.value.ownsMaterial = false;
}

void SpriteRenderer::setMaterial(MaterialPtr material) {
  material_ = std::move(material);
  // Null does not count as owned, so a later material() still makes one instead of returning null.
  run_.value.ownsMaterial = material_ != nullptr;
}

Color SpriteRenderer::tint() const {
  static const int kColorId = Material::propertyToId(kColorProperty);
  if (!material_ || !material_->hasProperty(kColorId)) return color_;
  const Color m = material_->getColor(kColorId, Color::white());
  return {color_.r * m.r, color_.g * m.g, color_.b * m.b, color_.a * m.a};
}

Rect SpriteRenderer::bounds() const {
  if (!sprite_) return {};
  const Transform& t = transform();
  const Vec3 p = t.position();
  const Vec3 scale = t.lossyScale();
  // A negative scale can make x0 larger than x1, which the min and max below absorb. With pivot.x
  // 0, width 2, scale 1 and flipX, x0 is 0 and x1 is -2, so the unrotated box lies left of the
  // position.
  const float sx = flipX_ ? -scale.x : scale.x, sy = flipY_ ? -scale.y : scale.y;
  const Vec2 size = sprite_->worldSize();
  // The sprite's corners about its pivot, scaled (a flip mirrors about the pivot), then rotated.
  const float x0 = -sprite_->pivot.x * size.x * sx, x1 = (1 - sprite_->pivot.x) * size.x * sx;
  const float y0 = -sprite_->pivot.y * size.y * sy, y1 = (1 - sprite_->pivot.y) * size.y * sy;
  const float radians = t.rotation() * kDegToRad;
  const float c = std::cos(radians), sn = std::sin(radians);
  float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  for (const Vec2 corner : {Vec2{x0, y0}, Vec2{x1, y0}, Vec2{x1, y1}, Vec2{x0, y1}}) {
    const float x = p.x + c * corner.x - sn * corner.y, y = p.y + sn * corner.x + c * corner.y;
    minX = std::min(minX, x), maxX = std::max(maxX, x);
    minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

// Tests the upright box, so a rotated sprite can count as visible when only an empty corner of its
// box is in view.
bool SpriteRenderer::isVisible() const {
  if (!sprite_ || !isActiveAndEnabled()) return false;
  const Rect b = bounds();
  for (const Camera* camera : Camera::allCameras())
    if (camera->viewRect().overlaps(b)) return true;
  return false;
}

}  // namespace engine
