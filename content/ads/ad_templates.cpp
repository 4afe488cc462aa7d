/*
 * Builds the ad break popup in code: a builder is registered under the popup's prefab path, and
 * when it runs it fills the given root with a canvas, the AdBreak component and a dim image, then
 * hangs a panel with its label beneath.
 */
#include "content/ads/ad_templates.h"

#include "core/PathPrefabs.h"
#include "engine/render/sprite_library.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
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
    auto& dim = root.addComponent<engine::Image>();
    dim.color = engine::Color::black().withAlpha(0.55f);
    engine::GameObject& panel = engine::GameObject::create("mainPanel", &root);
    auto& rect = panel.addComponent<engine::RectTransform>();
    rect.setSizeDelta({760, 360});
    // The panel is a child of the root, so AdBreak can move or scale it through this pointer while
    // the backdrop on the root stays put.
    box.mainPanel = &rect;
    auto& image = panel.addComponent<engine::Image>();
    // The 28-pixel corners leave 96 - 2 * 28 = 40 pixels in the middle to stretch, so they stay
    // round at 760 x 360.
    image.sprite = engine::SpriteLibrary::roundedRect(
        "ui/panel", {.width = 96, .height = 96, .radius = 28, .fill = engine::Color::white(), .nineSlice = true});
    engine::GameObject& label = engine::GameObject::create("Label", &panel);
    label.addComponent<engine::RectTransform>().stretchToParent();
    auto& text = label.addComponent<engine::Text>();
    text.text = "Ad break\nan ad is coming up";
    text.fontSize = 56;
    text.color = engine::Color::fromRgb(0x4A3B5C);
    text.raycastTarget = false;
  });
}

}  // namespace content
