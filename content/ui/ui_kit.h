// The game's look, in one place: its ink, backdrop and accent colours, the soft rounded white
// panels and buttons, the labels and the popups' dialog, all as styles for the engine's UI builder
// (engine/ui/ui_builder.h), and the pieces only this game has: the menu's canvas with its backdrop,
// the icons and the lock mark of a locked item. Every screen of content/ builds from these.
#pragma once

#include "content/art/icons.h"
#include "engine/math/math.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui_builder.h"

#include <string>

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace content::ui {

inline constexpr engine::Color kInk = engine::Color::fromRgb(0x4A3B5C);         // text and icons
inline constexpr engine::Color kBackground = engine::Color::fromRgb(0xF6EAF0);  // the screens' backdrop
inline constexpr engine::Color kAccent = engine::Color::fromRgb(0xFF7FA8);      // bars, highlights

// The rounded white panel of the menus' popups.
inline constexpr engine::ui::PanelStyle kPanel{.color = engine::Color::white(), .cornerRadius = 28, .spriteSize = 96};
// The same, see-through, behind the gameplay scene's item lists.
inline constexpr engine::ui::PanelStyle kListPanel{.color = {1, 1, 1, 0.45f}, .cornerRadius = 28, .spriteSize = 96};

// A label in the ink colour unless told otherwise.
constexpr engine::ui::LabelStyle text(float fontSize, engine::Color color = kInk,
                                      engine::TextAlign alignment = engine::TextAlign::Center) {
  return {.fontSize = fontSize, .color = color, .alignment = alignment};
}
// The soft white button with an ink label (or an icon).
constexpr engine::ui::ButtonStyle button(float fontSize = 44) {
  return {.panel = {.color = {1, 1, 1, 0.92f}, .cornerRadius = 28, .spriteSize = 96}, .label = text(fontSize)};
}
// The same in the accent colour, for what a screen most wants pressed.
constexpr engine::ui::ButtonStyle accentButton(float fontSize) {
  engine::ui::ButtonStyle style = button(fontSize);
  style.panel.color = kAccent;
  return style;
}

// The popups' dialog: the white panel over a plum shade, a pink primary button.
inline constexpr engine::ui::DialogStyle kDialog{
    .backdrop = {0.16f, 0.10f, 0.22f, 0.6f},
    .panel = {.color = engine::Color::white(), .cornerRadius = 48, .spriteSize = 128},
    .panelWidth = 900,
    .title = text(64),
    .message = text(42),
    .primaryButton = {.panel = {.color = engine::Color::fromRgb(0xFF7AA8), .cornerRadius = 40, .spriteSize = 128},
                      .label = text(46, engine::Color::white())},
    .secondaryButton = {.panel = {.color = engine::Color::fromRgb(0xE9E1F2), .cornerRadius = 40, .spriteSize = 128},
                        .label = text(46)},
    .buttonSize = {370, 130},
    .buttonSpacing = 40,
    .closeButtonSize = 96,
};

engine::SpritePtr icon(const char* name, art::IconKind kind, engine::Color color = kInk);

// A canvas root filling the screen, with the backdrop's gradient behind everything when `backdrop`.
engine::GameObject& canvas(const std::string& name, bool backdrop);
// A loading screen's bar: the rounded white track "ProgressTrack" at `rect` on `parent`, and inside it
// the accent fill "progressBar", a horizontally filled image that starts full.
engine::Image& progressBar(engine::GameObject& parent, const engine::ui::RectDef& rect);
// The lock mark of a locked item: a small padlock badge in the top right corner of `parent`.
engine::GameObject& lockMark(engine::GameObject& parent, float size);

}  // namespace content::ui
