// "UI/Popups/RateGameBox": the dialog panel with a line of five star buttons, the rate button and a
// close button in the corner. The n-th star's click reaches ClickStar(n).
#include "content/art/stars.h"
#include "content/popups/popups.h"
#include "core/PathPrefabs.h"
#include "engine/scene/engine.h"
#include "ui/DialogLayout.h"
#include "ui/DialogueRate.h"

#include <string>

namespace content {
namespace {

constexpr int kStars = 5;
constexpr float kStarSize = 130;     // reference units
constexpr float kStarSpacing = 150;  // centre to centre

void placeInPanel(engine::RectTransform& rect, float fromTop, engine::Vec2 size) {
  rect.setAnchors({0.5f, 1}, {0.5f, 1});
  rect.setPivot({0.5f, 0.5f});
  rect.setAnchoredPosition({0, -fromTop});
  rect.setSizeDelta(size);
}

void buildRateGameBox(engine::GameObject& root) {
  root.setActive(false);
  DialogParts dialog = BuildDialog(root, "Enjoying the game?", 700);
  auto& box = root.addComponent<DialogueRate>();
  box.isPopup = true;
  box.mainPanel = dialog.mainPanel;
  dialog.message->text = "Tap a star to rate it";
  placeInPanel(*dialog.message->gameObject().getComponent<engine::RectTransform>(), 210, {800, 70});

  box.lstSprStar = {art::star(art::StarLook::Empty), art::star(art::StarLook::Full)};
  engine::GameObject& row = engine::GameObject::create("lstBtnStar", &dialog.mainPanel->gameObject());
  placeInPanel(row.addComponent<engine::RectTransform>(), 350, {kStars * kStarSpacing, kStarSize});
  for (int n = 1; n <= kStars; ++n) {
    engine::GameObject& star = engine::GameObject::create("star" + std::to_string(n), &row);
    auto& rect = star.addComponent<engine::RectTransform>();
    rect.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.setAnchoredPosition({(n - 3) * kStarSpacing, 0});
    rect.setSizeDelta({kStarSize, kStarSize});
    auto& picture = star.addComponent<engine::Image>();
    picture.sprite = box.lstSprStar[0];
    picture.preserveAspect = true;
    auto& button = star.addComponent<engine::Button>();
    button.onClick.addPersistentListener(engine::Ref<engine::Component>(&box), [n](engine::Component& target) {
      static_cast<DialogueRate&>(target).ClickStar(n);
    });
    box.lstBtnStar.push_back(&button);
    box.lstImgStar.push_back(&picture);
  }

  box.btnConfirm = &AddDialogButton(dialog, "btnConfirm", "Rate", DialogButtonStyle::Primary);
  box.btnClose = &AddDialogCloseButton(dialog, "btnClose");
}

}  // namespace

void registerRateGameBox() { engine::Resources::registerTemplate(PathPrefabs::RATE_GAME_BOX, &buildRateGameBox); }

}  // namespace content
