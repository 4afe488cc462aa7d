#include "content/ads/ad_templates.h"

#include "content/ui/ui_kit.h"
#include "core/PathPrefabs.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "services/AdBreak.h"

namespace content {

void registerAdTemplates() {
  engine::Resources::registerTemplate(PathPrefabs::POPUP_DELAY_INTER, [](engine::GameObject& root) {
    // Stored inactive: showing the box is what activates and stacks it.
    root.setActive(false);
    auto& canvas = root.addComponent<engine::Canvas>();
    canvas.sortingLayerName = "Popup";
    auto& box = root.addComponent<AdBreak>();
    box.isPopup = true;
    // A dim backdrop that keeps taps off the game for the second it is up.
    engine::ui::image(root, {.color = engine::Color::black().withAlpha(0.55f), .takesHits = true});
    engine::GameObject& panel = engine::ui::element(root, "mainPanel", {.size = {760, 360}});
    box.mainPanel = panel.getComponent<engine::RectTransform>();
    engine::ui::panel(panel, ui::kPanel);
    engine::ui::label(engine::ui::element(panel, "Label", engine::ui::RectDef::fill()), "Ad break\nan ad is coming up",
                      ui::text(56));
  });
}

}  // namespace content
