#include "sdk/store_dialog.h"

#include "engine/render/sprite_library.h"
#include "engine/scene/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace sdk {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Over every canvas of the game, its popups and the ad stage, as the store's own sheet is.
constexpr int kDialogSortingOrder = 31000;
const Color kInk = Color::fromRgb(0x22262E);
const Color kBuy = Color::fromRgb(0x1F8A4C);
const Color kCancel = Color::fromRgb(0xDDE1E6);

engine::SpritePtr sheetSprite() {
  return engine::SpriteLibrary::roundedRect(
      "store/sheet", {.width = 96, .height = 96, .radius = 28, .fill = Color::white(), .nineSlice = true});
}

engine::RectTransform& place(GameObject& object, Vec2 anchorMin, Vec2 anchorMax, Vec2 position, Vec2 size) {
  auto& rect = object.addComponent<engine::RectTransform>();
  rect.setAnchors(anchorMin, anchorMax);
  rect.setPivot({0.5f, 0.5f});
  rect.setAnchoredPosition(position);
  rect.setSizeDelta(size);
  return rect;
}

engine::Text& addText(GameObject& parent, const char* name, const std::string& text, float size, Color color,
                      Vec2 position, Vec2 box) {
  GameObject& object = GameObject::create(name, &parent);
  place(object, {0.5f, 0.5f}, {0.5f, 0.5f}, position, box);
  auto& label = object.addComponent<engine::Text>();
  label.text = text;
  label.fontSize = size;
  label.color = color;
  label.raycastTarget = false;
  return label;
}

engine::Button& addButton(GameObject& parent, const char* name, const char* label, Color fill, Color ink, float x) {
  GameObject& object = GameObject::create(name, &parent);
  place(object, {0.5f, 0}, {0.5f, 0}, {x, 120}, {340, 120});
  auto& image = object.addComponent<engine::Image>();
  image.sprite = sheetSprite();
  image.type = engine::ImageType::Sliced;
  image.color = fill;
  addText(object, "Label", label, 46, ink, {0, 0}, {340, 120});
  return object.addComponent<engine::Button>();
}

// The dialog on screen. Held as a plain component handle and checked by type, since a handle kept
// from an earlier engine may name another component in this one.
engine::Ref<engine::Component>& openDialog() {
  static engine::Ref<engine::Component> dialog;
  return dialog;
}

}  // namespace

StoreDialog& StoreDialog::Open(const std::string& productId, const std::string& price,
                               std::function<void(bool)> picked) {
  GameObject& root = GameObject::create("StoreDialog");
  engine::dontDestroyOnLoad(root);
  auto& dialog = root.addComponent<StoreDialog>();
  dialog.picked_ = std::move(picked);
  dialog.Build(productId, price);
  openDialog() = &dialog;
  return dialog;
}

bool StoreDialog::IsOpen() {
  if (!engine::Engine::exists()) return false;
  const auto* dialog = dynamic_cast<const StoreDialog*>(openDialog().get());
  return dialog && dialog->picked_;
}

void StoreDialog::Build(const std::string& productId, const std::string& price) {
  GameObject& root = gameObject();
  root.addComponent<engine::RectTransform>();
  auto& canvas = root.addComponent<engine::Canvas>();
  canvas.sortingLayerName = "Popup";
  canvas.sortingOrder = kDialogSortingOrder;

  // The backdrop takes every tap meant for the game behind.
  GameObject& backdrop = GameObject::create("storeBackdrop", &root);
  backdrop.addComponent<engine::RectTransform>().stretchToParent();
  backdrop.addComponent<engine::Image>().color = Color{0, 0, 0, 0.55f};

  GameObject& sheet = GameObject::create("storeSheet", &root);
  place(sheet, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {860, 700});
  auto& sheetImage = sheet.addComponent<engine::Image>();
  sheetImage.sprite = sheetSprite();
  sheetImage.type = engine::ImageType::Sliced;
  addText(sheet, "storeTitle", "TEST STORE", 62, Color::fromRgb(0xB03A2E), {0, 270}, {780, 90});
  addText(sheet, "storeProduct", productId, 40, kInk, {0, 150}, {780, 110});
  addText(sheet, "storePrice", price, 72, kInk, {0, 40}, {780, 100});
  addText(sheet, "storeNotice", "A stand-in store: nothing is charged.", 34, Color::fromRgb(0x6B7280), {0, -70},
          {780, 70});
  addButton(sheet, "storeCancelBtn", "Cancel", kCancel, kInk, -200).onClick.addListener([this] { Pick(false); });
  addButton(sheet, "storeBuyBtn", "Buy", kBuy, Color::white(), 200).onClick.addListener([this] { Pick(true); });
}

void StoreDialog::Pick(bool buy) {
  if (!picked_) return;  // already answered
  auto picked = std::exchange(picked_, nullptr);
  engine::destroy(gameObject());
  picked(buy);
}

}  // namespace sdk
