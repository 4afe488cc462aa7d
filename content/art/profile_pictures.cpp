/*
 * Draws the two default profile pictures from layered distance shapes and registers a callback for
 * each with the engine's resources. Every length is a fraction of the canvas, so both functions
 * work at other sizes than the registered ones. Later fills cover earlier ones, so the layers go
 * from back to front.
 */
#include "content/art/profile_pictures.h"

#include "content/ui/ui_kit.h"
#include "engine/render/distance.h"
#include "engine/render/sprite_canvas.h"
#include "engine/scene/resources.h"

#include <cmath>

namespace content::art {
namespace {

using engine::Color;
using engine::Vec2;
namespace d = engine::distance;

}  // namespace

std::shared_ptr<engine::Sprite> drawAvatar(const std::string& name, int size) {
  engine::SpriteCanvas canvas(size, size);
  const float s = canvas.w();
  const Vec2 c{s / 2, s / 2};
  const float r = 0.48f * s;
  canvas.fill([&](Vec2 p) { return d::circle(p, c, r); }, Color::white());
  // Leaves a white ring 0.04 of the size wide, about 10 pixels at 256.
  canvas.fill([&](Vec2 p) { return d::circle(p, c, r - 0.04f * s); }, ui::kAccent);
  // The shoulders are a wide ellipse cut off by the badge's edge; the head sits above them.
  const Color figure = Color::fromRgb(0xFFF4F8);
  canvas.fill(
      [&](Vec2 p) {
        return d::intersect(d::ellipse(p, Vec2{c.x, 0.14f * s}, Vec2{0.32f * s, 0.3f * s}),
                            d::circle(p, c, r - 0.04f * s));
      },
      figure);
  // The head's lowest point, 0.43, lies just under the shoulders' top at 0.44, so no pink shows
  // between them.
  canvas.fill([&](Vec2 p) { return d::circle(p, Vec2{c.x, 0.6f * s}, 0.17f * s); }, figure);
  return canvas.finish(name, 100, Color::white().withAlpha(0));
}

std::shared_ptr<engine::Sprite> drawFlag(const std::string& name, int width, int height) {
  engine::SpriteCanvas canvas(width, height);
  const float w = canvas.w(), h = canvas.h();
  const float pole = 0.06f * w;
  // The pole on the left, the cloth in three stripes, a star on the middle one.
  canvas.fill(
      [&](Vec2 p) {
        // A corner radius of half the pole's width makes its ends fully round.
        return d::roundedBox(p, Vec2{pole / 2, h / 2}, Vec2{pole / 2, h / 2}, pole / 2);
      },
      ui::kInk);
  // The cloth starts at the pole's right edge and stops 0.12 of the height above the bottom, where
  // the bare pole shows.
  const Vec2 clothMin{pole, 0.12f * h}, clothMax{w, h};
  const Vec2 clothCenter = (clothMin + clothMax) * 0.5f, clothHalf = (clothMax - clothMin) * 0.5f;
  auto cloth = [&](Vec2 p) { return d::roundedBox(p, clothCenter, clothHalf, 0.04f * h); };
  canvas.fill(cloth, ui::kAccent);
  // The band's half height is a third of the cloth's, which gives three equal stripes: at 128
  // pixels the cloth is 112.6 high and each stripe about 37.5. Intersecting with the cloth keeps
  // the white within its edges.
  canvas.fill([&](Vec2 p) { return d::intersect(cloth(p), std::fabs(p.y - clothCenter.y) - clothHalf.y / 3); },
              Color::white());
  canvas.fill([&](Vec2 p) { return d::star(p, clothCenter, 0.13f * h, 0.5f); }, ui::kAccent);
  return canvas.finish(name, 100, ui::kAccent.withAlpha(0));
}

void registerProfilePictures() {
  engine::Resources::registerData<engine::Sprite>("avatar", [] { return drawAvatar("avatar", 256); });
  engine::Resources::registerData<engine::Sprite>("flag", [] { return drawFlag("flag", 192, 128); });
}

}  // namespace content::art
