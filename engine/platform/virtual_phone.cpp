#include "engine/platform/virtual_phone.h"

#include "engine/input/input.h"
#include "engine/render/distance.h"
#include "engine/render/painter.h"
#include "engine/render/sprite_canvas.h"
#include "engine/render/sprite_library.h"

#include <algorithm>
#include <cmath>

namespace engine {

void VirtualPhone::update(float realSeconds) {
  if (Input::getKeyDown(Key::F)) layFlat();
  if (Input::getKeyDown(Key::R)) standUpright();
  // A negative time counts as zero, so it cannot reverse the keys.
  const float step = kDegreesPerSecond * std::max(realSeconds, 0.f);
  if (Input::getKey(Key::Left)) roll_ -= step;
  if (Input::getKey(Key::Right)) roll_ += step;
  if (Input::getKey(Key::Up)) pitch_ += step;
  if (Input::getKey(Key::Down)) pitch_ -= step;
  roll_ = std::clamp(roll_, -kMaxRoll, kMaxRoll);
  // Pitch runs from 0, upright, to 90, flat on its back.
  pitch_ = std::clamp(pitch_, 0.f, 90.f);
}

Vec3 VirtualPhone::acceleration() const {
  const float r = roll_ * kDegToRad, p = pitch_ * kDegToRad;
  // The vector's length stays 1. Roll 0 with pitch 0 gives {0, -1, 0}; pitch 30 gives about {0,
  // -0.87, -0.5}. At pitch 90 the cosine is 0, so roll no longer matters.
  return {std::sin(r) * std::cos(p), -std::cos(r) * std::cos(p), -std::sin(p)};
}

namespace {

constexpr int kPhoneWidth = 64, kPhoneHeight = 112;  // the picture's pixels

// A phone seen from the front, so it reads as one at a glance: a dark body with a white rim, its
// screen, the earpiece above it and the home indicator below.
SpritePtr phonePicture() {
  return SpriteLibrary::cached("Platform/Phone", [](const std::string& name) {
    namespace d = distance;
    SpriteCanvas canvas(kPhoneWidth, kPhoneHeight);
    const float w = canvas.w(), h = canvas.h();
    const Vec2 middle{w / 2, h / 2};
    canvas.fill([&](Vec2 p) { return d::roundedBox(p, middle, {w / 2 - 1, h / 2 - 1}, 12); }, Color::white());
    canvas.fill(
        [&](Vec2 p) {
          return d::roundedBox(p, middle, {w / 2 - 5, h / 2 - 5}, 9);
        },
        Color{0.13f, 0.12f, 0.18f, 1});
    canvas.fill(
        [&](Vec2 p) {
          return d::roundedBox(p, {w / 2, h / 2 + 1}, {w / 2 - 10, h / 2 - 20}, 3);
        },
        Color{0.62f, 0.78f, 0.95f, 1});
    canvas.fill(
        [&](Vec2 p) {
          return d::segment(p, {w / 2 - 7, h - 12}, {w / 2 + 7, h - 12}) - 1.5f;
        },
        Color{0.5f, 0.5f, 0.56f, 1});
    canvas.fill([&](Vec2 p) { return d::segment(p, {w / 2 - 9, 11}, {w / 2 + 9, 11}) - 2; }, Color::white());
    return canvas.finish(name, 100, Color::white());
  });
}

}  // namespace

void VirtualPhone::drawIndicator(Painter& painter) const {
  if (upright()) return;
  static const SpritePtr picture = phonePicture();
  const Vec2 screen = painter.screenSize();
  const float size = std::max(screen.y * 0.07f, 28.f);  // the phone's height on screen, pixels
  // Top left of centre, in the gap the screens leave between their corner buttons and the middle.
  const Vec2 center{screen.x * 0.33f, screen.y * 0.06f};
  // Lying back shortens it; a clockwise roll turns it clockwise (negative painter degrees).
  const float height = size * std::max(std::cos(pitch_ * kDegToRad), 0.15f);
  const float width = size * static_cast<float>(kPhoneWidth) / static_cast<float>(kPhoneHeight);
  painter.drawSprite(*picture, {center.x - width / 2, center.y - height / 2, width, height}, Color::white(), -roll_);
}

}  // namespace engine
