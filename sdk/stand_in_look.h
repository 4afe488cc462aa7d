// How the stand-ins show themselves on screen, in one place and apart from the game's look: the
// modal dialogs (the consent form, the store's confirmation), and the test ads' overlay, card,
// banners and close controls. Styles for the engine's UI builder (engine/ui/ui_builder.h).
#pragma once

#include "engine/math/math.h"
#include "engine/ui/ui_builder.h"

namespace sdk::look {

inline constexpr engine::Color kInk = engine::Color::fromRgb(0x4A3B5C);

inline constexpr engine::ui::DialogStyle kDialog{
    .backdrop = {0.16f, 0.10f, 0.22f, 0.6f},
    .panel = {.color = engine::Color::white(), .cornerRadius = 48, .spriteSize = 128},
    .panelWidth = 900,
    .title = {.fontSize = 64, .color = kInk},
    .message = {.fontSize = 42, .color = kInk},
    .primaryButton = {.panel = {.color = engine::Color::fromRgb(0xFF7AA8), .cornerRadius = 40, .spriteSize = 128},
                      .label = {.fontSize = 46, .color = engine::Color::white()}},
    .secondaryButton = {.panel = {.color = engine::Color::fromRgb(0xE9E1F2), .cornerRadius = 40, .spriteSize = 128},
                        .label = {.fontSize = 46, .color = kInk}},
    .buttonSize = {370, 130},
    .buttonSpacing = 40,
    .closeButtonSize = 96,
};

// The words that say "this is a test", as on the test ad's badge and the test store's title.
inline constexpr engine::Color kTestMark = engine::Color::fromRgb(0xC0392B);

// The full-screen test ad: a near-black backdrop that takes every tap, a cream card plainly
// marked as a test, and a dark round close control.
inline constexpr engine::Color kAdBackdrop = engine::Color::fromRgb(0x101018, 0.96f);
inline constexpr engine::ui::PanelStyle kAdCard{.color = engine::Color::fromRgb(0xFFF4D6), .cornerRadius = 32};
inline constexpr engine::ui::LabelStyle kAdBadge{.fontSize = 56, .color = kTestMark};
inline constexpr engine::ui::LabelStyle kAdTitle{.fontSize = 64, .color = engine::Color::fromRgb(0x2C2440)};
inline constexpr engine::ui::LabelStyle kAdCountdown{.fontSize = 48, .color = engine::Color::fromRgb(0x1E7A46)};
inline constexpr engine::ui::LabelStyle kAdNotice{.fontSize = 38, .color = engine::Color::fromRgb(0x5A4E3C)};
// A close control of `side` reference pixels, its "X" in proportion.
constexpr engine::ui::ButtonStyle adClose(float side) {
  return {.panel = {.color = engine::Color::fromRgb(0x30303A, 0.9f), .cornerRadius = 32},
          .label = {.fontSize = side * 0.45f, .color = engine::Color::white()}};
}

// The banner strips: one colour per network, white words.
inline constexpr engine::Color kBanner = engine::Color::fromRgb(0x2E86C1);
inline constexpr engine::Color kCollapsibleBanner = engine::Color::fromRgb(0x7D3C98);
inline constexpr engine::ui::LabelStyle kBannerText{.fontSize = 40, .color = engine::Color::white()};

}  // namespace sdk::look
