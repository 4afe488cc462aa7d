/*
 * Assembles UI objects from shape and gradient sprites through the engine's element and image
 * builders. Children are created back to front, so reordering the creation steps changes what
 * covers what. The canvas and the lock mark return their outermost object, while the progress bar
 * returns the image of its inner fill.
 */
#include "content/ui/ui_kit.h"

#include "engine/render/sprite_library.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace content::ui {

using engine::GameObject;
using engine::ui::RectDef;

engine::SpritePtr icon(const char* name, art::IconKind kind, engine::Color color) {
  return art::icon(name, {.kind = kind, .size = 96, .color = color});
}

GameObject& canvas(const std::string& name, bool backdrop) {
  GameObject& root = GameObject::create(name);
  root.addComponent<engine::Canvas>();
  // Created before the caller can add anything, so the backdrop is the first child and later
  // siblings draw over it.
  if (backdrop) {
    engine::ui::image(
        engine::ui::element(root, "Backdrop", RectDef::fill()),
        {.sprite = engine::SpriteLibrary::gradient("ui/backdrop", {.width = 4,
                                                                   .height = 256,
                                                                   .from = engine::Color::fromRgb(0xFBE3EE),
                                                                   .to = engine::Color::fromRgb(0xE9E4F7)})});
  }
  return root;
}

engine::Image& progressBar(GameObject& parent, const RectDef& rect) {
  GameObject& track = engine::ui::element(parent, "ProgressTrack", rect);
  // The radius is half the height, which makes the ends half circles; nine-slicing keeps them
  // round when the track is wider than its picture.
  engine::ui::image(
      track, {.sprite = engine::SpriteLibrary::roundedRect("ui/barTrack", {.width = 96,
                                                                           .height = 48,
                                                                           .radius = 24,
                                                                           .fill = engine::Color::white(),
                                                                           .outline = engine::Color::fromRgb(0xD9CDE6),
                                                                           .outlineWidth = 3,
                                                                           .nineSlice = true})});
  GameObject& bar = engine::ui::element(track, "progressBar", RectDef::fill({8, 8}, {8, 8}));
  // Not nine-sliced, so the picture stretches with the bar: a 760 by 56 track less the 8-unit
  // margins gives exactly 744 by 40, and other proportions distort the round ends.
  engine::Image& fill =
      engine::ui::image(bar, {.sprite = engine::SpriteLibrary::roundedRect(
                                  "ui/barFill", {.width = 744, .height = 40, .radius = 20, .fill = kAccent})});
  // A filled image is cut off at its fill amount instead of being resized, so progress does not
  // squash the picture.
  fill.type = engine::ImageType::Filled;
  fill.fillMethod = engine::FillMethod::Horizontal;
  return fill;
}

GameObject& lockMark(GameObject& parent, float size) {
  GameObject& mark =
      engine::ui::element(parent, "iconAds", RectDef::at({1, 1}, {-size * 0.12f, -size * 0.12f}, {size, size}));
  engine::ui::image(mark, {.sprite = engine::SpriteLibrary::circle(
                               "ui/lockBadge", {.diameter = 96, .fill = engine::Color::fromRgb(0xFF8A00)})});
  // A padlock: the shackle, a ring, above the body.
  GameObject& shackle =
      engine::ui::element(mark, "Shackle", RectDef::at({0.5f, 0.5f}, {0, size * 0.12f}, {size * 0.36f, size * 0.42f}));
  engine::ui::image(
      shackle,
      {.sprite = engine::SpriteLibrary::circle(
           "ui/lockShackle",
           {.diameter = 64, .fill = engine::Color::clear(), .outline = engine::Color::white(), .outlineWidth = 9})});
  // Comes after the shackle to cover the ring's lower part: at size 100 the ring spans -9 to 33
  // vertically and the body -28 to 8, so they overlap by 17.
  GameObject& body =
      engine::ui::element(mark, "Body", RectDef::at({0.5f, 0.5f}, {0, -size * 0.1f}, {size * 0.5f, size * 0.36f}));
  engine::ui::image(body,
                    {.sprite = engine::SpriteLibrary::roundedRect(
                         "ui/lockBody", {.width = 48, .height = 36, .radius = 6, .fill = engine::Color::white()})});
  return mark;
}

}  // namespace content::ui
