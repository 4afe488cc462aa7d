// The look the game's screens share: the soft rounded white panels and buttons of the gameplay
// scene, its ink colour and background, and the helpers that place UI objects on the 1080x1920
// reference canvas. Loading, Home and GamePlay build from these so they read as one game.
#pragma once

#include "content/art/icons.h"
#include "engine/math/math.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_library.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace content::ui {

inline const engine::Color kInk = engine::Color::fromRgb(0x4A3B5C);         // text and icons
inline const engine::Color kBackground = engine::Color::fromRgb(0xF6EAF0);  // the screens' backdrop
inline const engine::Color kAccent = engine::Color::fromRgb(0xFF7FA8);      // bars, highlights

// A plain object under `parent` (a root when null).
engine::GameObject& object(const std::string& name, engine::GameObject* parent = nullptr);
// A rect anchored at `anchor` and pivoting there, offset in reference units.
engine::RectTransform& place(engine::GameObject& object, engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size);
// A rect filling its parent.
engine::RectTransform& fill(engine::GameObject& object);

// The rounded white panel, nine-sliced.
engine::SpritePtr panelSprite();
engine::SpritePtr icon(const char* name, art::IconKind kind, engine::Color color = kInk);

// A canvas root filling the screen, with the backdrop colour behind everything when `backdrop`.
engine::GameObject& canvas(const std::string& name, bool backdrop);
// An image over its rect (a plain colour without a sprite); it takes no hits unless told.
engine::Image& image(engine::GameObject& object, engine::SpritePtr sprite, engine::Color color, bool takesHits = false);
// A label in the ink colour, centred in its rect.
engine::Text& label(engine::GameObject& object, const std::string& text, float fontSize, engine::Color color = kInk);
// A panel-shaped button with a centred label, or an icon when one is given.
engine::Button& button(engine::GameObject& parent, const char* name, engine::Vec2 anchor, engine::Vec2 offset,
                       engine::Vec2 size, const std::string& text, engine::SpritePtr iconSprite = nullptr,
                       float fontSize = 44);
// The lock mark of a locked item: a small padlock badge in the top right corner of `parent`.
engine::GameObject& lockMark(engine::GameObject& parent, float size);

}  // namespace content::ui
