// Sprites drawn in code, cached by name for the whole process, and the plain shapes the UI is made
// of. A sprite is made once: either at once by the caller's recipe, or on its first request by name
// from a recipe defined earlier, so pictures nobody shows are never drawn. Edges are antialiased
// and transparent pixels carry the shape's colour so linear filtering does not darken them. The
// game's own pictures (cups, toppings, icons) are drawn by content/art on engine/render/sprite_canvas.h.
// Main thread only.
#pragma once

#include "engine/math/math.h"
#include "engine/render/sprite.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

struct RoundedRectDef {
  int width = 64, height = 64;  // pixels
  float radius = 12;            // corner radius, pixels
  Color fill = Color::white();
  Color outline = Color::clear();
  float outlineWidth = 0;  // pixels, inside the edge
  bool nineSlice = false;  // borders round the corners so it stretches without distorting them
  float pixelsPerUnit = 100;
};

struct CircleDef {
  int diameter = 64;  // pixels
  Color fill = Color::white();
  Color outline = Color::clear();  // a clear fill with an outline makes a ring
  float outlineWidth = 0;          // pixels, inside the edge
  float softness = 0;              // fraction of the radius over which the edge fades; 0 is crisp
  float pixelsPerUnit = 100;
};

enum class GradientDirection { TopToBottom, LeftToRight };

struct GradientDef {
  int width = 4, height = 256;  // pixels
  Color from = Color::white();
  Color to = Color::black();
  GradientDirection direction = GradientDirection::TopToBottom;
  float pixelsPerUnit = 100;
};

// A drop of liquid: a soft white circle, tinted by its renderer.
struct DropDef {
  int diameter = 32;  // pixels
  float pixelsPerUnit = 100;
};

class SpriteLibrary {
 public:
  // Makes a sprite called `name`; the name is the sprite's own.
  using Recipe = std::function<SpritePtr(const std::string& name)>;

  // The sprite called `name`, made by `recipe` now when none of that name exists yet.
  static SpritePtr cached(const std::string& name, const Recipe& recipe);
  // Says how to make the sprite called `name` when it is first asked for. A sprite of that name
  // made earlier stays as it is.
  static void define(std::string name, Recipe recipe);
  // The sprite called `name`, made now from its defined recipe if this is the first request; null,
  // with a logged error, for a name that is neither made nor defined.
  static SpritePtr get(std::string_view name);
  // A sprite made earlier, or null; makes nothing.
  static SpritePtr find(std::string_view name);
  // Sprites made so far.
  static size_t size();

  // The first call with a name makes the sprite; later calls with that name return the same one
  // whatever the definition says.
  static SpritePtr roundedRect(const std::string& name, const RoundedRectDef& def);
  static SpritePtr circle(const std::string& name, const CircleDef& def);
  static SpritePtr gradient(const std::string& name, const GradientDef& def);
  static SpritePtr drop(const std::string& name, const DropDef& def);
};

}  // namespace engine
