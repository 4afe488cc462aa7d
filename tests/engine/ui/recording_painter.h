// A painter that records every call, for checking what the UI draws, where and in which order.
#pragma once

#include "engine/input/screen.h"
#include "engine/render/painter.h"

#include <optional>
#include <string>
#include <vector>

namespace engine::testing {

// One call of any kind. Fields that the kind does not use keep their empty or default values, so
// check the kind before reading them.
struct PaintCall {
  enum Kind { Fill, Sprite, Filled, Text, Clip } kind;
  Rect rect;
  Color color;
  float rotation = 0;
  FillSpec fill;
  // An owned copy, since the view passed to drawText() need not outlive the call.
  std::string text;
  float pixelSize = 0;
  TextAlign align = TextAlign::Left;
  // Empty for a Clip call made without a rect, and for the other kinds.
  std::optional<Rect> clip;
};

class RecordingPainter final : public Painter {
 public:
  // Grows until the test clears it; drawing twice without clearing appends the second pass to the
  // first.
  std::vector<PaintCall> calls;

  Vec2 screenSize() const override {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  }
  void fillRect(const Rect& rect, Color color) override {
    calls.push_back({.kind = PaintCall::Fill, .rect = rect, .color = color});
  }
  // The sprite itself is not recorded, so tests can check where and how one was drawn but not
  // which.
  void drawSprite(const engine::Sprite&, const Rect& rect, Color tint, float rotationDegrees) override {
    calls.push_back({.kind = PaintCall::Sprite, .rect = rect, .color = tint, .rotation = rotationDegrees});
  }
  void drawSpriteFilled(const engine::Sprite&, const Rect& rect, Color tint, const FillSpec& fill) override {
    calls.push_back({.kind = PaintCall::Filled, .rect = rect, .color = tint, .fill = fill});
  }
  void drawText(std::string_view utf8, const Rect& rect, float pixelSize, Color color, TextAlign align) override {
    calls.push_back({.kind = PaintCall::Text,
                     .rect = rect,
                     .color = color,
                     .text = std::string(utf8),
                     .pixelSize = pixelSize,
                     .align = align});
  }
  // Half the size wide per byte, one size high: enough for placement arithmetic.
  Vec2 measureText(std::string_view utf8, float pixelSize) override {
    // "Hello" at size 40 measures 5 * 40 / 2 = 100 wide and 40 high. A character of several bytes
    // counts once per byte.
    return {static_cast<float>(utf8.size()) * pixelSize / 2, pixelSize};
  }
  void setClip(std::optional<Rect> rect) override { calls.push_back({.kind = PaintCall::Clip, .clip = rect}); }
};

}  // namespace engine::testing
