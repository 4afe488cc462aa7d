/*
 * Turns held keys into a roll and a pitch in degrees, and those into the pull of gravity in g, as
 * an accelerometer would give it. Only update steps the angles by time; acceleration and
 * drawIndicator read the same two values, so the picture agrees with the tilt the game gets.
 */
#include "engine/platform/virtual_phone.h"

#include "engine/input/input.h"
#include "engine/render/painter.h"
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

void VirtualPhone::drawIndicator(Painter& painter) const {
  if (upright()) return;
  static const SpritePtr outline = SpriteLibrary::roundedRect("Platform/PhoneOutline", {.width = 32,
                                                                                        .height = 56,
                                                                                        .radius = 7,
                                                                                        .fill = Color{0, 0, 0, 0.35f},
                                                                                        .outline = Color::white(),
                                                                                        .outlineWidth = 3});
  const Vec2 screen = painter.screenSize();
  const float size = std::max(screen.y * 0.06f, 24.f);  // the phone's height on screen, pixels
  // Top left of centre, in the gap the screens leave between their corner buttons and the middle.
  const Vec2 center{screen.x * 0.33f, screen.y * 0.055f};
  // Lying back shortens it; a clockwise roll turns it clockwise (negative painter degrees).
  const float height = size * std::max(std::cos(pitch_ * kDegToRad), 0.15f);
  // Taken from the full size rather than the shortened height, so pitch squashes the outline in
  // one direction only: size 56 stays 32 wide, and at pitch 90 is 8.4 high.
  const float width = size * 32.f / 56.f;
  painter.drawSprite(*outline, {center.x - width / 2, center.y - height / 2, width, height}, Color::white(), -roll_);
}

}  // namespace engine
