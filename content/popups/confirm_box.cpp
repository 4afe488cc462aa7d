// "UI/Popups/ConfirmBox": the dialog panel with a title, the message, No and Yes in the bottom row
// and a close button in the corner, which closes the box.
#include "content/popups/popups.h"
#include "core/PathPrefabs.h"
#include "engine/scene/engine.h"
#include "ui/ConfirmBox.h"
#include "ui/DialogLayout.h"

namespace content {
namespace {

engine::Text* LabelOf(engine::Button& button) {
  engine::GameObject* label = button.gameObject().transform().find("Label");
  return label ? label->getComponent<engine::Text>() : nullptr;
}

void buildConfirmBox(engine::GameObject& root) {
  root.setActive(false);
  DialogParts dialog = BuildDialog(root, "", 700);
  auto& box = root.addComponent<ConfirmBox>();
  box.isPopup = true;
  box.mainPanel = dialog.mainPanel;
  box.titleText = dialog.title;
  box.messegerText = dialog.message;
  engine::Button& no = AddDialogButton(dialog, "noBtn", "No", DialogButtonStyle::Secondary);
  box.noBtn = &no;
  box.textNo = LabelOf(no);
  engine::Button& yes = AddDialogButton(dialog, "yesBtn", "OK", DialogButtonStyle::Primary);
  box.yesBtn = &yes;
  box.textYes = LabelOf(yes);
  engine::Button& close = AddDialogCloseButton(dialog, "closeBtn");
  close.onClick.addPersistentListener(engine::Ref<engine::Component>(&box),
                                      [](engine::Component& target) { static_cast<ConfirmBox&>(target).Close(); });
  box.closeBtn = &close;
}

}  // namespace

void registerConfirmBoxTemplate() { engine::Resources::registerTemplate(PathPrefabs::CONFIRM_POPUP, &buildConfirmBox); }

}  // namespace content
