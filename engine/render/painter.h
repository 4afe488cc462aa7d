// What screen-space drawing (the UI, on-screen indicators) asks of the renderer. Rectangles are in
// window pixels with the origin at the top left; the renderer clips, batches and caches textures.
#pragma once

#include "engine/math/math.h"
#include "engine/render/sprite.h"

#include <optional>
#include <string_view>

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial360 };
enum class TextAlign { Left, Center, Right };

struct FillSpec {
  FillMethod method = FillMethod::Horizontal;
  float amount = 1;  // 0..1 of the image shown
  int origin = 0;    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left
  bool clockwise = true;
};

class Painter {
 public:
  virtual ~Painter() = default;

  virtual Vec2 screenSize() const = 0;  // window pixels
  virtual void fillRect(const Rect& rect, Color color) = 0;
  // A sprite stretched (or nine-sliced when it has borders) over rect, tinted, rotated about its centre
  // (positive degrees turn it counter-clockwise on screen).
  virtual void drawSprite(const Sprite& sprite, const Rect& rect, Color tint, float rotationDegrees = 0) = 0;
  virtual void drawSpriteFilled(const Sprite& sprite, const Rect& rect, Color tint, const FillSpec& fill) = 0;
  // Text in DejaVu Sans at a pixel size, wrapped to rect's width; nothing when no font could load.
  virtual void drawText(std::string_view utf8, const Rect& rect, float pixelSize, Color color, TextAlign align) = 0;
  virtual Vec2 measureText(std::string_view utf8, float pixelSize) = 0;
  // Everything drawn until the next call is clipped to rect (nullopt: the whole window).
  virtual void setClip(std::optional<Rect> rect) = 0;
};

}  // namespace engine
