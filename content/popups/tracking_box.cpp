// "UI/TrackingBox": the dialog panel asking whether the game may track the player, with the two
// answers.
#include "content/popups/popups.h"
#include "core/PathPrefabs.h"
#include "engine/scene/engine.h"
#include "ui/DialogLayout.h"
#include "ui/TrackingBox.h"

namespace content {
namespace {

void buildTrackingBox(engine::GameObject& root) {
  root.setActive(false);
  DialogParts dialog = BuildDialog(root, "Allow tracking?", 720);
  auto& box = root.addComponent<TrackingBox>();
  box.isPopup = true;
  box.mainPanel = dialog.mainPanel;
  dialog.message->text =
      "May the game use your activity in other apps and websites to show you ads that suit you better?";
  box.noTrackingBtn = &AddDialogButton(dialog, "noTrackingBtn", "Don't allow", DialogButtonStyle::Secondary);
  box.yesTrackingBtn = &AddDialogButton(dialog, "yesTrackingBtn", "Allow", DialogButtonStyle::Primary);
}

}  // namespace

void registerTrackingBox() { engine::Resources::registerTemplate(PathPrefabs::TRACKING_BOX, &buildTrackingBox); }

}  // namespace content
