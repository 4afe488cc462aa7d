/*
 * Assembles UI object trees from plain definitions. The RectDef helpers turn insets into anchors,
 * position and size; element creates a child and places it; image, panel and label each add one
 * graphic to an object. button stacks these on a new child, and dialog uses them all to build a
 * backdrop and a panel holding title, message, button row and optional X. No listeners are
 * attached here, so callers wire the returned components themselves.
 */
#include "engine/ui/ui_builder.h"

#include "engine/render/sprite_library.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/linear_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

#include <cstdio>

namespace engine::ui {
namespace {

// The dialog's proportions, reference pixels: the panel's edge to the title and the button row,
// the title's height, and the message's edges inside the panel.
constexpr float kDialogSideMargin = 40;
constexpr float kDialogTitleTop = 50;
constexpr float kDialogTitleHeight = 100;
constexpr float kDialogRowBottom = 60;
constexpr float kDialogMessageSide = 70;
// 170 with these values: the message starts 20 below the title, and follows if the title moves or
// grows.
constexpr float kDialogMessageTop = kDialogTitleTop + kDialogTitleHeight + 20;
constexpr float kDialogMessageAboveRow = 30;
constexpr float kDialogCloseInset = 30;

// The style's colour is left out of the sprite and its name: the fill is white and panel() tints
// the Image, so styles differing only in colour share one sprite. Another setting that changes the
// pixels must also go into the name.
SpritePtr panelSprite(const PanelStyle& style) {
  // Named by what it is made of, so equal styles share the sprite and different ones never collide.
  char name[64];
  // Size 96 and radius 28 give "ui/rounded96r28".
  std::snprintf(name, sizeof name, "ui/rounded%dr%g", style.spriteSize, static_cast<double>(style.cornerRadius));
  return SpriteLibrary::roundedRect(name, {.width = style.spriteSize,
                                           .height = style.spriteSize,
                                           .radius = style.cornerRadius,
                                           .fill = Color::white(),
                                           .nineSlice = true});
}

}  // namespace

RectDef RectDef::at(Vec2 anchor, Vec2 position, Vec2 size) {
  return {.anchorMin = anchor, .anchorMax = anchor, .pivot = anchor, .position = position, .size = size};
}

// Relies on RectDef's default centre pivot. Insets of 70 left and 30 right give x position 20 and
// size -100: on a 900 wide parent the rect is 800 wide and runs from 70 to 870.
RectDef RectDef::span(Vec2 anchorMin, Vec2 anchorMax, Vec2 insetMin, Vec2 insetMax) {
  // With the pivot in the middle the rect's edges sit at position -/+ size / 2 from the span's
  // (0 - x rather than -x keeps an inset of 0 from making a size of -0).
  return {.anchorMin = anchorMin,
          .anchorMax = anchorMax,
          .position = (insetMin - insetMax) * 0.5f,
          .size = Vec2{} - (insetMin + insetMax)};
}

RectTransform& place(GameObject& object, const RectDef& rect) {
  auto& transform = object.addComponent<RectTransform>();
  transform.setAnchors(rect.anchorMin, rect.anchorMax);
  transform.setPivot(rect.pivot);
  transform.setAnchoredPosition(rect.position);
  transform.setSizeDelta(rect.size);
  return transform;
}

GameObject& element(GameObject& parent, const std::string& name, const RectDef& rect) {
  GameObject& object = GameObject::create(name, &parent);
  place(object, rect);
  return object;
}

Image& image(GameObject& object, const ImageDef& def) {
  auto& picture = object.addComponent<Image>();
  picture.sprite = def.sprite;
  picture.color = def.color;
  picture.raycastTarget = def.takesHits;
  picture.preserveAspect = def.preserveAspect;
  return picture;
}

Image& panel(GameObject& object, const PanelStyle& style) {
  Image& picture = image(object, {.sprite = panelSprite(style), .color = style.color, .takesHits = true});
  // Sliced keeps the corners round when the rect is not the sprite's size.
  picture.type = ImageType::Sliced;
  return picture;
}

Text& label(GameObject& object, const std::string& text, const LabelStyle& style) {
  auto& words = object.addComponent<Text>();
  words.text = text;
  words.fontSize = style.fontSize;
  words.color = style.color;
  words.alignment = style.alignment;
  // Touches go through the words to whatever lies under them, such as a button's panel.
  words.raycastTarget = false;
  return words;
}

Button& button(GameObject& parent, const ButtonDef& def, const ButtonStyle& style) {
  GameObject& root = element(parent, def.name, def.rect);
  // The panel and the Button share one object: the panel is the graphic that gets hit, and with no
  // targetGraphic set it is also the one tinted by the control's state.
  panel(root, style.panel);
  auto& control = root.addComponent<Button>();
  // An icon wins over the text; def.text and style.label are then unused.
  if (def.icon) {
    image(element(root, "Icon", RectDef::fill()), {.sprite = def.icon, .preserveAspect = true});
  } else {
    label(element(root, "Label", RectDef::fill()), def.text, style.label);
  }
  return control;
}

// Adds a RectTransform and a Canvas to root without looking for existing ones, so call it once on
// a root that has neither.
Dialog dialog(GameObject& root, const DialogDef& def, const DialogStyle& style) {
  Dialog parts;
  root.addComponent<RectTransform>();
  parts.canvas = &root.addComponent<Canvas>();
  parts.canvas->sortingLayerName = "Popup";
  image(element(root, "Backdrop", RectDef::fill()), {.color = style.backdrop, .takesHits = true});

  GameObject& panelObject = element(root, "mainPanel", {.size = {style.panelWidth, def.panelHeight}});
  parts.mainPanel = panelObject.getComponent<RectTransform>();
  panel(panelObject, style.panel);

  // Hangs from the panel's top edge: in a 900 wide panel the title is 820 wide and covers 50 to
  // 150 below the top.
  GameObject& title = element(panelObject, "Title",
                              {.anchorMin = {0, 1},
                               .anchorMax = {1, 1},
                               .pivot = {0.5f, 1},
                               .position = {0, -kDialogTitleTop},
                               .size = {-2 * kDialogSideMargin, kDialogTitleHeight}});
  parts.title = &label(title, def.title, style.title);
  // With the default style the row's top is at 190, so the message ends 220 above the panel's
  // bottom. A 760 high panel leaves it 370; at 390 or less nothing remains.
  const float rowTop = kDialogRowBottom + style.buttonSize.y;
  GameObject& message = element(
      panelObject, "Message",
      RectDef::fill({kDialogMessageSide, rowTop + kDialogMessageAboveRow}, {kDialogMessageSide, kDialogMessageTop}));
  parts.message = &label(message, def.message, style.message);

  GameObject& row = element(panelObject, "Buttons",
                            {.anchorMin = {0, 0},
                             .anchorMax = {1, 0},
                             .pivot = {0.5f, 0},
                             .position = {0, kDialogRowBottom},
                             .size = {-2 * kDialogSideMargin, style.buttonSize.y}});
  // The group positions the buttons but keeps their sizes. Two default buttons take 370 + 40 + 370
  // = 780 of the 820 available; three need smaller widths.
  parts.buttonRow = &row.addComponent<HorizontalLayoutGroup>();
  parts.buttonRow->spacing = style.buttonSpacing;
  parts.buttonRow->childAlignment = ChildAlignment::MiddleCenter;
  for (const DialogButtonDef& b : def.buttons) {
    const float width = b.width > 0 ? b.width : style.buttonSize.x;
    parts.buttons.push_back(&button(row,
                                    {.name = b.name, .rect = {.size = {width, style.buttonSize.y}}, .text = b.text},
                                    b.primary ? style.primaryButton : style.secondaryButton));
  }
  // Without a name closeButton stays null, so callers must check it. A side of 96 puts the X
  // between 30 and 126 in from the panel's top and right edges.
  if (!def.closeButton.empty()) {
    const float side = style.closeButtonSize;
    parts.closeButton = &button(panelObject,
                                {.name = def.closeButton,
                                 .rect = RectDef::at({1, 1}, {-kDialogCloseInset, -kDialogCloseInset}, {side, side}),
                                 .text = "X"},
                                style.secondaryButton);
  }
  return parts;
}

}  // namespace engine::ui
