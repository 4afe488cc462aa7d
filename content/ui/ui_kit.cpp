/*
 * Builds a screen's UI objects from a few small steps: object makes one under its parent, place or
 * fill gives it a rect, and image or label gives it something to show. The canvas, button and lock
 * mark are assembled from those same steps, parent before child. Each step adds its component
 * without looking for an existing one, so an object should go through place or fill once, not
 * both. Hits are off unless asked for, which leaves a button's taps to its panel.
 */
#include "content/ui/ui_kit.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace content::ui {

using engine::GameObject;
using engine::Vec2;

GameObject& object(const std::string& name, GameObject* parent) { return GameObject::create(name, parent); }

engine::RectTransform& place(GameObject& target, Vec2 anchor, Vec2 offset, Vec2 size) {
  // Both anchors are the same point, so the size is the rect's own and does not stretch with the
  // parent. With anchor {1, 1} and offset {-6, -6}, the target's top right corner lies 6 units in
  // from its parent's.
  auto& rect = target.addComponent<engine::RectTransform>();
  rect.setAnchors(anchor, anchor);
  rect.setPivot(anchor);
  rect.setAnchoredPosition(offset);
  rect.setSizeDelta(size);
  return rect;
}

engine::RectTransform& fill(GameObject& target) {
  auto& rect = target.addComponent<engine::RectTransform>();
  rect.stretchToParent();
  return rect;
}

engine::SpritePtr panelSprite() {
  // Two 28-pixel corners leave 40 of the 96 pixels to stretch, so the corners keep their shape as
  // a button grows.
  return engine::SpriteLibrary::roundedRect(
      "ui/panel", {.width = 96, .height = 96, .radius = 28, .fill = engine::Color::white(), .nineSlice = true});
}

engine::SpritePtr icon(const char* name, art::IconKind kind, engine::Color color) {
  return art::icon(name, {.kind = kind, .size = 96, .color = color});
}

GameObject& canvas(const std::string& name, bool backdrop) {
  GameObject& root = object(name);
  root.addComponent<engine::Canvas>();
  if (backdrop) {
    // Made before the caller can add anything, so it is the root's first child.
    GameObject& back = object("Backdrop", &root);
    fill(back);
    image(back,
          engine::SpriteLibrary::gradient("ui/backdrop", {.width = 4,
                                                          .height = 256,
                                                          .from = engine::Color::fromRgb(0xFBE3EE),
                                                          .to = engine::Color::fromRgb(0xE9E4F7)}),
          engine::Color::white());
  }
  return root;
}

engine::Image& image(GameObject& target, engine::SpritePtr sprite, engine::Color color, bool takesHits) {
  auto& picture = target.addComponent<engine::Image>();
  picture.sprite = std::move(sprite);
  picture.color = color;
  picture.raycastTarget = takesHits;
  return picture;
}

engine::Text& label(GameObject& target, const std::string& text, float fontSize, engine::Color color) {
  auto& words = target.addComponent<engine::Text>();
  words.text = text;
  words.fontSize = fontSize;
  words.color = color;
  words.raycastTarget = false;
  return words;
}

engine::Button& button(GameObject& parent, const char* name, Vec2 anchor, Vec2 offset, Vec2 size,
                       const std::string& text, engine::SpritePtr iconSprite, float fontSize) {
  GameObject& root = object(name, &parent);
  place(root, anchor, offset, size);
  image(root, panelSprite(), engine::Color{1, 1, 1, 0.92f}, true);
  auto& control = root.addComponent<engine::Button>();
  GameObject& content = object(iconSprite ? "Icon" : "Label", &root);
  fill(content);
  // An icon wins over the text when both are given. The pointer has to be tested before the move
  // below empties it.
  if (iconSprite) {
    image(content, std::move(iconSprite), engine::Color::white()).preserveAspect = true;
  } else {
    label(content, text, fontSize);
  }
  return control;
}

GameObject& lockMark(GameObject& parent, float size) {
  GameObject& mark = object("iconAds", &parent);
  place(mark, {1, 1}, {-size * 0.12f, -size * 0.12f}, {size, size});
  image(mark, engine::SpriteLibrary::circle("ui/lockBadge", {.diameter = 96, .fill = engine::Color::fromRgb(0xFF8A00)}),
        engine::Color::white());
  // A padlock: the shackle, a ring, above the body.
  GameObject& shackle = object("Shackle", &mark);
  // At size 100 the ring reaches from 9 below the badge's centre to 33 above it, and the body from
  // 28 below to 8 above: they overlap by 17 and join into one padlock.
  place(shackle, {0.5f, 0.5f}, {0, size * 0.12f}, {size * 0.36f, size * 0.42f});
  image(shackle,
        engine::SpriteLibrary::circle(
            "ui/lockShackle",
            {.diameter = 64, .fill = engine::Color::clear(), .outline = engine::Color::white(), .outlineWidth = 9}),
        engine::Color::white());
  GameObject& body = object("Body", &mark);
  place(body, {0.5f, 0.5f}, {0, -size * 0.1f}, {size * 0.5f, size * 0.36f});
  image(body,
        engine::SpriteLibrary::roundedRect("ui/lockBody",
                                           {.width = 48, .height = 36, .radius = 6, .fill = engine::Color::white()}),
        engine::Color::white());
  return mark;
}

}  // namespace content::ui
