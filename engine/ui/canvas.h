// The root of a UI tree: how it is sorted against other canvases and how its 1080x1920 reference
// layout is scaled to the screen. Every canvas covers the whole Screen::width() x Screen::height()
// area (the renderer letterboxes the game to 9:16, so the reference maps onto it exactly).
#pragma once

#include "engine/containers/enabled_list.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/transient.h"
#include "engine/ui/affine.h"
#include "engine/ui/ui_component.h"

#include <string>
#include <vector>

namespace engine {

// Camera canvases draw first (farther plane distance first), overlay canvases after all of them.
// Both cover the screen: in this 2D game the plane distance only orders camera canvases.
enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

// MatchWidthOrHeight blends the width and height ratios (geometric mean at 0.5); Fit takes the
// smaller ratio, so the whole reference area stays visible and the canvas grows on the other axis.
enum class ScaleMode { MatchWidthOrHeight, Fit };

class Canvas : public Behaviour<Canvas, UiComponent> {
 public:
  UiRole uiRole() const override { return UiRole::Canvas; }

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  float planeDistance = 100;                 // world units in front of the camera; camera canvases only
  std::string sortingLayerName = "Default";  // see CanvasSorting
  int sortingOrder = 0;                      // higher draws over lower within a layer
  // A nested canvas sorts with its parent canvas unless this is set; root canvases always sort.
  bool overrideSorting = false;
  static constexpr Vec2 kReferenceResolution{1080, 1920};
  Vec2 referenceResolution = kReferenceResolution;  // reference units the layout is written in
  ScaleMode scaleMode = ScaleMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.5f;  // 0 follows the width, 1 the height

  bool isRootCanvas() const;
  const Canvas& rootCanvas() const;
  // Root canvases and nested ones with overrideSorting: drawn as a batch of their own.
  bool sortsOnItsOwn() const { return overrideSorting || isRootCanvas(); }

  // Window pixels per reference unit at the current screen size (the root canvas's settings).
  float scaleFactor() const;
  // The root canvas's area in reference units: the screen divided by the scale factor.
  Vec2 size() const;
  // Root canvas units (y up, origin bottom left) to window pixels (y down, origin top left).
  Affine2 toWindow() const;

  static float scaleFactorFor(Vec2 referenceResolution, ScaleMode mode, float match);
  // The same map for UI objects under no canvas: the default resolution, matching at 0.5.
  static Affine2 defaultToWindow();

  // Every enabled canvas, in the order they were enabled.
  static std::vector<Canvas*> enabledCanvases();

  Canvas() = default;
  Canvas(const Canvas&) = default;  // template copies
  ~Canvas() override;

  void onEnable() override;
  void onDisable() override;

 private:
  Transient<EnabledList<Canvas>::Place> listed_;
};

}  // namespace engine
