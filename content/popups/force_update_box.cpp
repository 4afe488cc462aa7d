// "UI/ForceUpdateBox": the dialog panel with the message, the update button and "No, thanks".
#include "content/popups/popups.h"
#include "engine/scene/engine.h"
#include "services/ForceUpdateBox.h"
#include "ui/DialogLayout.h"

namespace content {
namespace {

void buildForceUpdateBox(engine::GameObject& root) {
  root.setActive(false);
  DialogParts dialog = BuildDialog(root, "Update available", 720);
  auto& box = root.addComponent<ForceUpdateBox>();
  box.isPopup = true;
  box.mainPanel = dialog.mainPanel;
  box.forceUpdateTxt = dialog.message;
  box.noThanksBtn = &AddDialogButton(dialog, "noThanksBtn", "No, thanks", DialogButtonStyle::Secondary);
  box.forceUpdateBtn = &AddDialogButton(dialog, "forceUpdateBtn", "Update", DialogButtonStyle::Primary);
}

}  // namespace

void registerPopupTemplates() {
  engine::Resources::registerTemplate(ForceUpdateBox::FORCE_UPDATE_BOX, &buildForceUpdateBox);
  registerConfirmBoxTemplate();
}

}  // namespace content
