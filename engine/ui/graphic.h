// Something a canvas draws (an image, a text) and that can take pointer hits over its rect.
#pragma once

#include "engine/math/math.h"
#include "engine/render/painter.h"
#include "engine/ui/affine.h"
#include "engine/ui/ui_component.h"

namespace engine {

// Where and how one graphic is drawn this frame, worked out by the UI system.
struct GraphicDraw {
  Vec2 center;                  // window pixels
  Vec2 size;                    // window pixels, before rotation
  float rotation = 0;           // degrees, counter-clockwise on screen like Transform and the painter
  float pixelsPerUnit = 1;      // window pixels per reference unit of the graphic (its vertical scale)
  float alpha = 1;              // from the canvas groups above it
  Color tint = Color::white();  // a control's state colour (pressed, disabled)

  // The local rect through a local-to-window map.
  static GraphicDraw place(const Affine2& toWindow, const Rect& local);
  Rect rect() const { return {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y}; }
  bool rotated() const { return rotation > 0.01f || rotation < -0.01f; }
  // A colour with the tint and the groups' alpha applied.
  Color apply(Color c) const { return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * alpha}; }
};

class Graphic : public UiComponent {
 public:
  UiRole uiRole() const final { return UiRole::Graphic; }

  Color color = Color::white();
  bool raycastTarget = true;  // false: hits go through it to what lies below

  virtual void draw(Painter& painter, const GraphicDraw& where) const = 0;

 protected:
  Graphic() = default;
  Graphic(const Graphic&) = default;
};

}  // namespace engine
