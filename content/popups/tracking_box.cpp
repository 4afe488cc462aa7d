// "UI/TrackingBox": the dialog panel asking whether the game may track the player, with the two
// answers.
#include "content/popups/popups.h"
#include "content/ui/ui_kit.h"
#include "core/PathPrefabs.h"
#include "engine/scene/engine.h"
#include "engine/ui/ui_builder.h"
#include "ui/TrackingBox.h"

namespace content {
namespace {

void buildTrackingBox(engine::GameObject& root) {
  // The root goes inactive before anything is added, and nothing here switches it on again, so the
  // finished template stays hidden until something activates it.
  root.setActive(false);
  const engine::ui::Dialog dialog = engine::ui::dialog(
      root,
      {.title = "Allow tracking?",
       .message = "May the game use your activity in other apps and websites to show you ads that suit you better?",
       .panelHeight = 720,
       .buttons = {{.name = "noTrackingBtn", .text = "Don't allow"},
                   {.name = "yesTrackingBtn", .text = "Allow", .primary = true}}},
      ui::kDialog);
  auto& box = root.addComponent<TrackingBox>();
  box.isPopup = true;
  box.mainPanel = dialog.mainPanel;
  // Index 0 and 1 follow the order of the .buttons list above: refusal first, consent second.
  // Reordering that list alone would swap the player's answers without any error.
  box.noTrackingBtn = dialog.buttons[0];
  box.yesTrackingBtn = dialog.buttons[1];
}

}  // namespace

void registerTrackingBox() { engine::Resources::registerTemplate(PathPrefabs::TRACKING_BOX, &buildTrackingBox); }

}  // namespace content
