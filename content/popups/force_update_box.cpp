// "UI/ForceUpdateBox": the dialog panel with the message, the update button and "No, thanks".
#include "content/popups/popups.h"
#include "content/ui/ui_kit.h"
#include "engine/scene/engine.h"
#include "engine/ui/ui_builder.h"
#include "services/ForceUpdateBox.h"

namespace content {
namespace {

void buildForceUpdateBox(engine::GameObject& root) {
  // Done before any part is added, so the box is never active while only half wired.
  root.setActive(false);
  // The order of the buttons matters: below, index 0 is taken as "No, thanks" and index 1 as the
  // update button.
  const engine::ui::Dialog dialog =
      engine::ui::dialog(root,
                         {.title = "Update available",
                          .panelHeight = 720,
                          .buttons = {{.name = "noThanksBtn", .text = "No, thanks"},
                                      {.name = "forceUpdateBtn", .text = "Update", .primary = true}}},
                         ui::kDialog);
  auto& box = root.addComponent<ForceUpdateBox>();
  box.isPopup = true;
  box.mainPanel = dialog.mainPanel;
  // The dialog is given no message text here; the box holds the label so that it can be filled
  // later.
  box.forceUpdateTxt = dialog.message;
  box.noThanksBtn = dialog.buttons[0];
  box.forceUpdateBtn = dialog.buttons[1];
}

}  // namespace

void registerForceUpdateBox() {
  engine::Resources::registerTemplate(ForceUpdateBox::FORCE_UPDATE_BOX, &buildForceUpdateBox);
}

}  // namespace content
