#include "sdk/store_dialog.h"

#include "engine/scene/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "sdk/stand_in_look.h"

namespace sdk {
namespace {

// Over every canvas of the game, its popups and the ad stage, as the store's own sheet is.
constexpr int kDialogSortingOrder = 31000;

// The dialog on screen. Held as a plain component handle and checked by type, since a handle kept
// from an earlier engine may name another component in this one.
engine::Ref<engine::Component>& openDialog() {
  static engine::Ref<engine::Component> dialog;
  return dialog;
}

}  // namespace

StoreDialog& StoreDialog::Open(const std::string& productId, const std::string& price,
                               std::function<void(bool)> picked) {
  engine::GameObject& root = engine::GameObject::create("StoreDialog");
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
  const engine::ui::Dialog dialog =
      engine::ui::dialog(gameObject(),
                         {.title = "TEST STORE",
                          .message = productId + "\n\n" + price + "\n\nA stand-in store: nothing is charged.",
                          .panelHeight = 760,
                          .buttons = {{.name = "storeCancelBtn", .text = "Cancel"},
                                      {.name = "storeBuyBtn", .text = "Buy", .primary = true}}},
                         look::kDialog);
  dialog.canvas->sortingOrder = kDialogSortingOrder;
  dialog.title->color = look::kTestMark;
  dialog.buttons[0]->onClick.addListener([this] { Pick(false); });
  dialog.buttons[1]->onClick.addListener([this] { Pick(true); });
}

void StoreDialog::Pick(bool buy) {
  if (!picked_) return;  // already answered
  auto picked = std::exchange(picked_, nullptr);
  engine::destroy(gameObject());
  picked(buy);
}

}  // namespace sdk
