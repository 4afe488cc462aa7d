// "UI/Popups/ConfirmBox": the dialog panel with a title, the message, No and Yes in the bottom row
// and a close button in the corner, which closes the box.
#include "content/popups/popups.h"
#include "content/ui/ui_kit.h"
#include "core/PathPrefabs.h"
#include "engine/scene/engine.h"
#include "engine/ui/ui_builder.h"
#include "ui/ConfirmBox.h"

namespace content {
namespace {

engine::Text* LabelOf(engine::Button& button) {
  engine::GameObject* label = button.gameObject().transform().find("Label");
  return label ? label->getComponent<engine::Text>() : nullptr;
}

void buildConfirmBox(engine::GameObject& root) {
  root.setActive(false);
  const engine::ui::Dialog dialog = engine::ui::dialog(
      root,
      {.panelHeight = 700,
       .buttons = {{.name = "noBtn", .text = "No"}, {.name = "yesBtn", .text = "OK", .primary = true}},
       .closeButton = "closeBtn"},
      ui::kDialog);
  auto& box = root.addComponent<ConfirmBox>();
  box.isPopup = true;
  box.mainPanel = dialog.mainPanel;
  box.titleText = dialog.title;
  box.messegerText = dialog.message;
  box.noBtn = dialog.buttons[0];
  box.textNo = LabelOf(*dialog.buttons[0]);
  box.yesBtn = dialog.buttons[1];
  box.textYes = LabelOf(*dialog.buttons[1]);
  box.closeBtn = dialog.closeButton;
  dialog.closeButton->onClick.addPersistentListener(
      engine::Ref<engine::Component>(&box),
      [](engine::Component& target) { static_cast<ConfirmBox&>(target).Close(); });
}

}  // namespace

void registerConfirmBox() { engine::Resources::registerTemplate(PathPrefabs::CONFIRM_POPUP, &buildConfirmBox); }

}  // namespace content
