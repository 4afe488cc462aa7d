// "UI/Popups/RateGameBox": the dialog panel with a line of five star buttons, the rate button and a
// close button in the corner. The n-th star's click reaches ClickStar(n).
#include "content/art/stars.h"
#include "content/popups/popups.h"
#include "content/ui/ui_kit.h"
#include "core/PathPrefabs.h"
#include "engine/scene/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "ui/DialogueRate.h"

#include <string>

namespace content {
namespace {

namespace build = engine::ui;

constexpr int kStars = 5;
constexpr float kStarSize = 130;     // reference units
constexpr float kStarSpacing = 150;  // centre to centre

// Centred across the panel, `fromTop` below its top edge.
build::RectDef underTop(float fromTop, engine::Vec2 size) {
  return {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .position = {0, -fromTop}, .size = size};
}

void buildRateGameBox(engine::GameObject& root) {
  root.setActive(false);
  const build::Dialog dialog = build::dialog(root,
                                             {.title = "Enjoying the game?",
                                              .message = "Tap a star to rate it",
                                              .panelHeight = 700,
                                              .buttons = {{.name = "btnConfirm", .text = "Rate", .primary = true}},
                                              .closeButton = "btnClose"},
                                             ui::kDialog);
  auto& box = root.addComponent<DialogueRate>();
  box.isPopup = true;
  box.mainPanel = dialog.mainPanel;
  box.btnConfirm = dialog.buttons[0];
  box.btnClose = dialog.closeButton;
  // The message is one line under the title; the stars take the space below it.
  const build::RectDef hint = underTop(210, {800, 70});
  auto& hintRect = *dialog.message->gameObject().getComponent<engine::RectTransform>();
  hintRect.setAnchors(hint.anchorMin, hint.anchorMax);
  hintRect.setAnchoredPosition(hint.position);
  hintRect.setSizeDelta(hint.size);

  box.lstSprStar = {art::star(art::StarLook::Empty), art::star(art::StarLook::Full)};
  engine::GameObject& row =
      build::element(dialog.mainPanel->gameObject(), "lstBtnStar", underTop(350, {kStars * kStarSpacing, kStarSize}));
  for (int n = 1; n <= kStars; ++n) {
    engine::GameObject& star = build::element(
        row, "star" + std::to_string(n), {.position = {(n - 3) * kStarSpacing, 0}, .size = {kStarSize, kStarSize}});
    engine::Image& picture =
        build::image(star, {.sprite = box.lstSprStar[0], .takesHits = true, .preserveAspect = true});
    auto& button = star.addComponent<engine::Button>();
    button.onClick.addPersistentListener(engine::Ref<engine::Component>(&box), [n](engine::Component& target) {
      static_cast<DialogueRate&>(target).ClickStar(n);
    });
    box.lstBtnStar.push_back(&button);
    box.lstImgStar.push_back(&picture);
  }
}

}  // namespace

void registerRateGameBox() { engine::Resources::registerTemplate(PathPrefabs::RATE_GAME_BOX, &buildRateGameBox); }

}  // namespace content
