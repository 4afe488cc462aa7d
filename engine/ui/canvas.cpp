#include "engine/ui/canvas.h"

#include "engine/input/screen.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Handles, so a canvas that went without its onDisable (an engine torn down) reads empty.
std::vector<Ref<Canvas>>& registry() {
  static std::vector<Ref<Canvas>> canvases;
  return canvases;
}

Vec2 screenSize() { return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }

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
  if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  const float byWidth = screen.x / reference.x, byHeight = screen.y / reference.y;
  if (mode == ScaleMode::Fit) return std::min(byWidth, byHeight);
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

std::vector<Canvas*> Canvas::enabledCanvases() {
  std::vector<Canvas*> out;
  std::erase_if(registry(), [](const Ref<Canvas>& c) { return !c; });
  for (const Ref<Canvas>& c : registry()) out.push_back(c.get());
  return out;
}

void Canvas::onEnable() { registry().emplace_back(this); }

void Canvas::onDisable() { std::erase(registry(), Ref<Canvas>(this)); }

}  // namespace engine
