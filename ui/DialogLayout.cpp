/*
 * Builds the object tree of a modal dialog in code. BuildDialog puts the canvas, backdrop, panel,
 * texts and button row under the caller's root and returns plain pointers to the parts that
 * callers go on to change. The two functions that add buttons take those parts, so they can only
 * follow it, and only while the dialog's objects exist. Both share one helper for the button
 * itself and differ in the parent and placement they give it.
 */
#include "ui/DialogLayout.h"

#include "engine/render/sprite_library.h"
#include "engine/ui/image.h"

namespace {

const engine::Color kInk = engine::Color::fromRgb(0x4A3B5C);
const engine::Color kPrimary = engine::Color::fromRgb(0xFF7AA8);
const engine::Color kSecondary = engine::Color::fromRgb(0xE9E1F2);
// Shared by the row, its buttons and the message's lower inset, so the three move together when it
// changes.
constexpr float kButtonHeight = 130;

// The fill is white so that an Image's colour can tint it. Nine-slicing keeps the corners round at
// any size: radius 48 leaves 128 - 2 * 48 = 32 units of each side to stretch.
engine::SpritePtr roundedPanel(const char* name, float radius) {
  return engine::SpriteLibrary::roundedRect(
      name, {.width = 128, .height = 128, .radius = radius, .fill = engine::Color::white(), .nineSlice = true});
}

engine::Text& addText(engine::GameObject& parent, const char* name, const std::string& text, float size) {
  engine::GameObject& object = engine::GameObject::create(name, &parent);
  object.addComponent<engine::RectTransform>();
  auto& label = object.addComponent<engine::Text>();
  label.text = text;
  label.fontSize = size;
  label.color = kInk;
  // A label must not catch taps meant for the button under it.
  label.raycastTarget = false;
  return label;
}

}  // namespace

DialogParts BuildDialog(engine::GameObject& root, const std::string& title, float panelHeight) {
  DialogParts parts;
  root.addComponent<engine::RectTransform>();
  parts.canvas = &root.addComponent<engine::Canvas>();
  parts.canvas->sortingLayerName = "Popup";

  engine::GameObject& backdrop = engine::GameObject::create("Backdrop", &root);
  backdrop.addComponent<engine::RectTransform>().stretchToParent();
  backdrop.addComponent<engine::Image>().color = engine::Color{0.16f, 0.10f, 0.22f, 0.6f};  // takes the taps behind

  engine::GameObject& panel = engine::GameObject::create("mainPanel", &root);
  parts.mainPanel = &panel.addComponent<engine::RectTransform>();
  parts.mainPanel->setSizeDelta({900, panelHeight});
  auto& panelImage = panel.addComponent<engine::Image>();
  panelImage.sprite = roundedPanel("ui/dialogPanel", 48);
  panelImage.type = engine::ImageType::Sliced;

  parts.title = &addText(panel, "Title", title, 64);
  auto& titleRect = *parts.title->gameObject().getComponent<engine::RectTransform>();
  // The anchors span the panel's top edge, so the width is relative: -80 gives 820 of 900. With
  // the pivot on top, the title covers 50 to 150 units below the edge.
  titleRect.setAnchors({0, 1}, {1, 1});
  titleRect.setPivot({0.5f, 1});
  titleRect.setAnchoredPosition({0, -50});
  titleRect.setSizeDelta({-80, 100});

  parts.message = &addText(panel, "Message", "", 42);
  auto& messageRect = *parts.message->gameObject().getComponent<engine::RectTransform>();
  messageRect.stretchToParent();
  // The row's top is at 60 + 130 = 190 and the message starts at 220, 30 above it. Its top inset
  // of 170 leaves 20 under the title, so a panel 760 high has 370 for the message.
  messageRect.setOffsetMin({70, kButtonHeight + 90});
  messageRect.setOffsetMax({-70, -170});

  engine::GameObject& row = engine::GameObject::create("Buttons", &panel);
  auto& rowRect = row.addComponent<engine::RectTransform>();
  rowRect.setAnchors({0, 0}, {1, 0});
  rowRect.setPivot({0.5f, 0});
  rowRect.setAnchoredPosition({0, 60});
  rowRect.setSizeDelta({-80, kButtonHeight});
  parts.buttonRow = &row.addComponent<engine::HorizontalLayoutGroup>();
  // The row is 820 wide, so two buttons of the default 370 with this gap take 780 and fit.
  parts.buttonRow->spacing = 40;
  parts.buttonRow->childAlignment = engine::ChildAlignment::MiddleCenter;
  return parts;
}

namespace {

engine::Button& addButton(engine::GameObject& parent, const std::string& name, const std::string& label,
                          DialogButtonStyle style, engine::Vec2 size) {
  engine::GameObject& object = engine::GameObject::create(name, &parent);
  object.addComponent<engine::RectTransform>().setSizeDelta(size);
  auto& image = object.addComponent<engine::Image>();
  image.sprite = roundedPanel("ui/dialogButton", 40);
  image.type = engine::ImageType::Sliced;
  image.color = style == DialogButtonStyle::Primary ? kPrimary : kSecondary;
  auto& button = object.addComponent<engine::Button>();
  engine::Text& text = addText(object, "Label", label, 46);
  text.gameObject().getComponent<engine::RectTransform>()->stretchToParent();
  if (style == DialogButtonStyle::Primary) text.color = engine::Color::white();
  return button;
}

}  // namespace

engine::Button& AddDialogButton(const DialogParts& dialog, const std::string& name, const std::string& label,
                                DialogButtonStyle style, float width) {
  return addButton(dialog.buttonRow->gameObject(), name, label, style, {width, kButtonHeight});
}

// Its parent is the panel and not the row, so the layout group leaves it in place and it scales
// along with the panel.
engine::Button& AddDialogCloseButton(const DialogParts& dialog, const std::string& name) {
  engine::Button& button = addButton(dialog.mainPanel->gameObject(), name, "X", DialogButtonStyle::Secondary, {96, 96});
  auto& rect = *button.gameObject().getComponent<engine::RectTransform>();
  rect.setAnchors({1, 1}, {1, 1});
  rect.setPivot({1, 1});
  rect.setAnchoredPosition({-30, -30});
  return button;
}
