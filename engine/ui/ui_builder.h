// Builds the usual UI pieces in code: a rect placed on its parent, a rounded panel, a label, a
// button, and a modal dialog with a title, a message and a row of buttons. Their look comes in as
// plain style structs, so each caller keeps its own look in one place and the engine holds none.
// Positions and sizes are reference pixels of the 1080x1920 canvas. Nothing here keeps a reference
// to a definition or a style; a returned pointer or reference is for wiring up what was just built.
#pragma once

#include "engine/math/math.h"
#include "engine/render/painter.h"
#include "engine/render/sprite.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class Canvas;
class GameObject;
class HorizontalLayoutGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace engine::ui {

// Where a rect lies on its parent's rect (see RectTransform).
struct RectDef {
  Vec2 anchorMin{0.5f, 0.5f};  // fractions of the parent's rect, (0, 0) its bottom left
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};  // the fraction of its own rect that the position places
  Vec2 position;           // the pivot's offset from the anchors
  Vec2 size{100, 100};     // beyond the anchors' span: the whole size when they coincide

  // Anchored at one point of the parent and pivoting on the same point of its own: at (1, 1) a
  // position of (-40, -40) keeps its top right corner 40 in from the parent's.
  static RectDef at(Vec2 anchor, Vec2 position, Vec2 size);
  // Spanning the anchors' part of the parent, its edges `insetMin` (left, bottom) and `insetMax`
  // (right, top) inside the span's.
  static RectDef span(Vec2 anchorMin, Vec2 anchorMax, Vec2 insetMin = {}, Vec2 insetMax = {});
  // The whole parent, inset the same way.
  static RectDef fill(Vec2 insetMin = {}, Vec2 insetMax = {}) { return span({0, 0}, {1, 1}, insetMin, insetMax); }
};

// A rounded rectangle in one colour, nine-sliced so it stretches to any size with round corners.
// Styles with the same sprite numbers share one sprite.
struct PanelStyle {
  Color color = Color::white();
  float cornerRadius = 28;  // sprite pixels: one window pixel each on a 960-pixel-high screen
  int spriteSize = 96;      // the sprite's side in pixels; only the stretched middle's detail depends on it
};

struct LabelStyle {
  float fontSize = 40;
  Color color = Color::black();
  TextAlign alignment = TextAlign::Center;
};

// A panel with a centred label (or icon) on it.
struct ButtonStyle {
  PanelStyle panel;
  LabelStyle label;
};

struct ImageDef {
  SpritePtr sprite;  // none: the colour alone
  Color color = Color::white();
  bool takesHits = false;  // true: taps on it stop there instead of reaching what lies below
  bool preserveAspect = false;
};

// Adds the rect to an object that has none.
RectTransform& place(GameObject& object, const RectDef& rect);
// A new child of `parent` with its rect.
GameObject& element(GameObject& parent, const std::string& name, const RectDef& rect);

Image& image(GameObject& object, const ImageDef& def);
// The rounded panel over the object's rect; it takes hits, as a solid thing on screen does.
Image& panel(GameObject& object, const PanelStyle& style);
// A label over the object's rect, wrapped to its width; it takes no hits.
Text& label(GameObject& object, const std::string& text, const LabelStyle& style);

struct ButtonDef {
  std::string name;  // the object's name, by which scripts and tests tap it
  RectDef rect;
  std::string text;  // shown on a child "Label" filling the button...
  SpritePtr icon;    // ...or, when set, this picture on a child "Icon", keeping its aspect
};
// A new child of `parent`: the panel, the Button, and the label or icon.
Button& button(GameObject& parent, const ButtonDef& def, const ButtonStyle& style);

// A modal dialog: a dimmed backdrop over the whole screen that takes every tap behind it, and a
// panel in the middle with a title at the top, the message below it, the buttons in a row at the
// bottom, and a round "X" in the top right corner.
struct DialogStyle {
  Color backdrop = Color::black().withAlpha(0.6f);
  PanelStyle panel{.cornerRadius = 48, .spriteSize = 128};
  float panelWidth = 900;
  LabelStyle title{.fontSize = 64};
  LabelStyle message{.fontSize = 42};
  // The row's two kinds of button: the answer the dialog suggests, and the others (and the X).
  ButtonStyle primaryButton, secondaryButton;
  Vec2 buttonSize{370, 130};  // a row button's width unless it says otherwise, and every one's height
  float buttonSpacing = 40;
  float closeButtonSize = 96;
};

struct DialogButtonDef {
  std::string name;
  std::string text;
  bool primary = false;
  float width = 0;  // 0: the style's
};

struct DialogDef {
  std::string title;
  std::string message;
  float panelHeight = 760;
  std::vector<DialogButtonDef> buttons;  // left to right; the row centres the ones that are active
  std::string closeButton;               // the X's object name; empty: no X
};

// What a dialog is made of: `root` holds the canvas (on the "Popup" sorting layer), its children
// "Backdrop" and "mainPanel", and the panel's "Title", "Message", "Buttons" (the row) and the X.
struct Dialog {
  Canvas* canvas = nullptr;
  RectTransform* mainPanel = nullptr;  // what an appear tween scales
  Text* title = nullptr;
  Text* message = nullptr;
  HorizontalLayoutGroup* buttonRow = nullptr;
  std::vector<Button*> buttons;  // in the definition's order
  Button* closeButton = nullptr;
};

Dialog dialog(GameObject& root, const DialogDef& def, const DialogStyle& style);

}  // namespace engine::ui
