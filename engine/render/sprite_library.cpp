/*
 * Makes sprites by name on demand and keeps them in a shared table. A lookup tries that table
 * first, then a second table of recipes, and logs an error when neither knows the name. The shape
 * makers pass their drawing code to the same caching step, so it runs only if the name is not yet
 * made. A name therefore identifies a sprite by itself: asking again with a different definition
 * returns the first one.
 */
#include "engine/render/sprite_library.h"

#include "engine/log/log.h"
#include "engine/render/distance.h"
#include "engine/render/sprite_canvas.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace engine {
namespace {

// is_transparent, here and in equal_to<>, lets find take a string_view without building a
// std::string.
struct StringHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
template <class T>
using ByName = std::unordered_map<std::string, T, StringHash, std::equal_to<>>;

ByName<SpritePtr>& made() {
  static ByName<SpritePtr> sprites;
  return sprites;
}

ByName<SpriteLibrary::Recipe>& recipes() {
  static ByName<SpriteLibrary::Recipe> table;
  return table;
}

}  // namespace

SpritePtr SpriteLibrary::cached(const std::string& name, const Recipe& recipe) {
  auto& sprites = made();
  if (auto it = sprites.find(name); it != sprites.end()) return it->second;
  SpritePtr sprite = recipe(name);
  // A recipe may itself call a shape maker with this name; that call has then stored the sprite,
  // and emplace leaves it in place.
  sprites.emplace(name, sprite);
  return sprite;
}

void SpriteLibrary::define(std::string name, Recipe recipe) {
  // Replacing a recipe does not touch a sprite already made from the old one.
  recipes().insert_or_assign(std::move(name), std::move(recipe));
}

SpritePtr SpriteLibrary::get(std::string_view name) {
  if (SpritePtr sprite = find(name)) return sprite;
  const auto recipe = recipes().find(name);
  if (recipe == recipes().end()) {
    log::error("No sprite is called \"{}\" and no recipe makes one", name);
    return nullptr;
  }
  return cached(recipe->first, recipe->second);
}

SpritePtr SpriteLibrary::find(std::string_view name) {
  const auto it = made().find(name);
  return it == made().end() ? nullptr : it->second;
}

size_t SpriteLibrary::size() { return made().size(); }

SpritePtr SpriteLibrary::roundedRect(const std::string& name, const RoundedRectDef& def) {
  return cached(name, [&](const std::string&) {
    SpriteCanvas canvas(def.width, def.height);
    const Vec2 center{canvas.w() / 2, canvas.h() / 2}, half = center;
    auto edge = [&](Vec2 p) { return distance::roundedBox(p, center, half, def.radius); };
    canvas.fill(edge, def.fill);
    if (def.outlineWidth > 0)
      canvas.fill([&](Vec2 p) { return distance::innerBand(edge(p), def.outlineWidth); }, def.outline);
    auto sprite = canvas.finish(name, def.pixelsPerUnit, def.fill.a > 0 ? def.fill : def.outline);
    if (def.nineSlice) {
      // The limits below keep at least one pixel between opposite borders to stretch: radius 12
      // wants 13, but a width of 20 allows floor(19 / 2) = 9, leaving 2.
      const float border = std::ceil(std::max(def.radius, def.outlineWidth) + 1);
      sprite->borderLeft = sprite->borderRight = std::min(border, std::floor((canvas.w() - 1) / 2));
      sprite->borderBottom = sprite->borderTop = std::min(border, std::floor((canvas.h() - 1) / 2));
    }
    return sprite;
  });
}

SpritePtr SpriteLibrary::circle(const std::string& name, const CircleDef& def) {
  return cached(name, [&](const std::string&) {
    SpriteCanvas canvas(def.diameter, def.diameter);
    const float radius = canvas.w() / 2;
    const Vec2 center{radius, radius};
    if (def.softness > 0) {
      // A softness of 0.5 on a radius of 32 fades over the outer 16 pixels; the minimum of 1 keeps
      // a tiny softness antialiased.
      const float fade = std::max(def.softness * radius, 1.f);
      canvas.paint(
          [&](Vec2 p) {
            const float t = clamp01((radius - (p - center).length()) / fade);
            return t * t * (3 - 2 * t);
          },
          def.fill);
    } else {
      canvas.fill([&](Vec2 p) { return distance::circle(p, center, radius); }, def.fill);
    }
    if (def.outlineWidth > 0)
      canvas.fill([&](Vec2 p) { return distance::innerBand(distance::circle(p, center, radius), def.outlineWidth); },
                  def.outline);
    return canvas.finish(name, def.pixelsPerUnit, def.fill.a > 0 ? def.fill : def.outline);
  });
}

SpritePtr SpriteLibrary::gradient(const std::string& name, const GradientDef& def) {
  return cached(name, [&](const std::string&) {
    auto sprite = blankSprite(name, def.width, def.height, def.pixelsPerUnit);
    const bool across = def.direction == GradientDirection::LeftToRight;
    for (int row = 0; row < sprite->height; ++row) {
      for (int x = 0; x < sprite->width; ++x) {
        // Sampled at pixel centres, so a width of 4 runs from t = 0.125 to 0.875 and neither end
        // colour is reached exactly.
        const float t =
            across ? (x + 0.5f) / static_cast<float>(sprite->width) : (row + 0.5f) / static_cast<float>(sprite->height);
        sprite->rgba[static_cast<size_t>(row * sprite->width + x)] = packRgba(def.from + (def.to - def.from) * t);
      }
    }
    return sprite;
  });
}

SpritePtr SpriteLibrary::drop(const std::string& name, const DropDef& def) {
  return cached(name, [&](const std::string&) {
    SpriteCanvas canvas(def.diameter, def.diameter);
    const float radius = canvas.w() / 2;
    const Vec2 center{radius, radius};
    canvas.paint(
        [&](Vec2 p) {
          // Alpha is 1 at the centre, 0.75 squared = 0.5625 halfway out, and 0 from the rim into
          // the corners.
          const float t = clamp01(1 - (p - center).lengthSquared() / (radius * radius));
          return t * t;
        },
        Color::white());
    return canvas.finish(name, def.pixelsPerUnit, Color{1, 1, 1, 0});
  });
}

}  // namespace engine
