// Sprites drawn in code at start-up: shapes for the UI, the cups, toppings, drops and icons. Each is
// made once and cached by name for the whole process; edges are antialiased and transparent pixels
// carry the shape's colour so linear filtering does not darken them. Main thread only.
#pragma once

#include "engine/math/math.h"
#include "engine/render/sprite.h"

#include <cstddef>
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

enum class CupShape { Glass, Mug, TallGlass, Bowl, Bottle, Jar };

// A cup seen from the side: faint glass inside a clear wall, an elliptical rim at the opening.
struct CupDef {
  CupShape shape = CupShape::Glass;
  int width = 0, height = 0;  // pixels; 0 takes the shape's own size
  Color glass{0.86f, 0.94f, 1.f, 0.16f};
  Color wall{0.93f, 0.97f, 1.f, 0.8f};
  float wallWidth = 6;  // pixels
  float pixelsPerUnit = 100;
};

enum class CandyShape { Round, Star, Heart };

struct CandyDef {
  CandyShape shape = CandyShape::Round;
  int size = 64;  // pixels, square
  Color color{0.95f, 0.3f, 0.45f, 1};
  float pixelsPerUnit = 100;
};

struct IceCubeDef {
  int size = 64;  // pixels, square
  Color tint{0.82f, 0.93f, 1.f, 0.55f};
  float pixelsPerUnit = 100;
};

// A drop of liquid: a soft white circle, tinted by its renderer.
struct DropDef {
  int diameter = 32;  // pixels
  float pixelsPerUnit = 100;
};

enum class IconKind { Back, Reset, Swap, Settings, Close };

struct IconDef {
  IconKind kind = IconKind::Back;
  int size = 64;  // pixels, square
  Color color = Color::white();
  float pixelsPerUnit = 100;
};

class SpriteLibrary {
 public:
  // The first call with a name makes the sprite; later calls with that name return the same one
  // whatever the definition says.
  static SpritePtr roundedRect(const std::string& name, const RoundedRectDef& def);
  static SpritePtr circle(const std::string& name, const CircleDef& def);
  static SpritePtr gradient(const std::string& name, const GradientDef& def);
  static SpritePtr cup(const std::string& name, const CupDef& def);
  static SpritePtr candy(const std::string& name, const CandyDef& def);
  static SpritePtr iceCube(const std::string& name, const IceCubeDef& def);
  static SpritePtr drop(const std::string& name, const DropDef& def);
  static SpritePtr icon(const std::string& name, const IconDef& def);

  // A sprite made earlier, or null.
  static SpritePtr find(std::string_view name);
  static size_t size();
};

}  // namespace engine
