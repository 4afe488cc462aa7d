/*
 * Scales a canvas's reference layout to the screen and keeps the list of enabled canvases. Nested
 * canvases take their scale settings from the topmost canvas above them, so a whole tree shares
 * one factor. That factor feeds both the canvas size and the map to window pixels.
 */
#include "engine/ui/canvas.h"

#include "engine/input/screen.h"
#include "engine/scene/engine.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

EnabledList<Canvas>& enabledList() { return enabledComponents<Canvas>(); }

Vec2 screenSize() { return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }

// The negative y scale plus the screen height flips the axis: at height 1920 and scale 1, y 0
// lands on 1920 and y 1920 on 0.
Affine2 windowMap(float scale) { return {scale, 0, 0, -scale, 0, static_cast<float>(Screen::height())}; }

}  // namespace

bool Canvas::isRootCanvas() const {
  const GameObject* parent = transform().parent();
  return !parent || !parent->getComponentInParent<Canvas>();
}

const Canvas& Canvas::rootCanvas() const {
  const Canvas* root = this;
  for (const GameObject* o = transform().parent(); o; o = o->transform().parent())
    if (const Canvas* c = o->getComponent<Canvas>()) root = c;
  return *root;
}

float Canvas::scaleFactorFor(Vec2 reference, ScaleMode mode, float match) {
  const Vec2 screen = screenSize();
  // Returning 1 for empty sizes keeps log2 and the division in size() away from zero.
  if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  const float byWidth = screen.x / reference.x, byHeight = screen.y / reference.y;
  if (mode == ScaleMode::Fit) return std::min(byWidth, byHeight);
  // Ratios of 0.5 and 1 blend at 0.5 to about 0.707, where Fit gives 0.5.
  return std::exp2(lerp(std::log2(byWidth), std::log2(byHeight), clamp01(match)));
}

float Canvas::scaleFactor() const {
  const Canvas& root = rootCanvas();
  return scaleFactorFor(root.referenceResolution, root.scaleMode, root.matchWidthOrHeight);
}

Vec2 Canvas::size() const { return screenSize() / scaleFactor(); }

Affine2 Canvas::toWindow() const { return windowMap(scaleFactor()); }

Affine2 Canvas::defaultToWindow() {
  return windowMap(scaleFactorFor(kReferenceResolution, ScaleMode::MatchWidthOrHeight, 0.5f));
}

Canvas::~Canvas() {
  // A canvas still listed when destroyed would leave a dangling pointer.
  if (listed_.value.listed()) enabledList().remove(listed_.value);
}

// A copy: drawing may enable or disable canvases while the caller walks them.
std::vector<Canvas*> Canvas::enabledCanvases() { return enabledList().items(); }

void Canvas::onEnable() { enabledList().add(*this, listed_.value); }

void Canvas::onDisable() { enabledList().remove(listed_.value); }

}  // namespace engine
