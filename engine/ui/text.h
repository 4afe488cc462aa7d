// A label in the UI font, wrapped to the object's rect width and placed by its alignment.
#pragma once

#include "engine/render/painter.h"
#include "engine/ui/graphic.h"

#include <string>

namespace engine {

enum class VerticalAlign { Top, Middle, Bottom };

class Text : public Behaviour<Text, Graphic> {
 public:
  std::string text;     // UTF-8
  float fontSize = 40;  // reference pixels; scales with the canvas and the object's scale
  TextAlign alignment = TextAlign::Center;
  // Middle and Bottom place the block by its measured height.
  VerticalAlign verticalAlignment = VerticalAlign::Middle;
  // A copy drawn first, offset and in this colour, so light text stays legible on a light backdrop;
  // clear: none. The offset is in reference pixels, x right and y down.
  Color shadow = Color::clear();
  Vec2 shadowOffset{3, 3};

  void draw(Painter& painter, const GraphicDraw& where) const override;
};

}  // namespace engine
