// The reward popups: a wide dialog panel with a title, a grid of reward cells on a canvas of its
// own above a layer of sparkles, and the claim button; and the congratulation popup, a star in its
// turning aura with a message and an OK button.
#include "content/art/gift_icons.h"
#include "content/art/reward_art.h"
#include "content/popups/popups.h"
#include "content/popups/reward_templates.h"
#include "content/ui/ui_kit.h"
#include "core/PathPrefabs.h"
#include "engine/scene/engine.h"
#include "engine/scene/resources.h"
#include "engine/sound/sound.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_builder.h"
#include "ui/CongratulationBox.h"
#include "ui/GiftAnimation.h"
#include "ui/RewardIAPBox.h"

#include <iterator>
#include <string_view>

namespace content {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::ui::RectDef;

constexpr Vec2 kPanelSize{1060, 1400};
constexpr Vec2 kContentSize{1020, 960};  // below the title, above the claim button
constexpr Vec2 kCellSize{300, 300};      // up to nine rewards: three rows of three
constexpr Vec2 kCellSpacing{30, 30};

template <class T>
T* templateComponent(std::string_view path) {
  GameObject* original = engine::Engine::current().resources().loadTemplate(path);
  return original ? original->getComponent<T>() : nullptr;
}

// A canvas nested in the panel, sorted on its own (the popup gives it its draw order at each show).
engine::Canvas& nestedCanvas(GameObject& object) {
  auto& canvas = object.addComponent<engine::Canvas>();
  canvas.sortingLayerName = "Popup";
  canvas.overrideSorting = true;
  return canvas;
}

template <class Popup>
Popup& buildRewardPopup(GameObject& root, const char* title) {
  root.setActive(false);
  engine::ui::DialogStyle style = ui::kDialog;
  style.panelWidth = kPanelSize.x;
  const engine::ui::Dialog dialog =
      engine::ui::dialog(root,
                         {.title = title,
                          .panelHeight = kPanelSize.y,
                          .buttons = {{.name = "claimBtn", .text = "Claim", .primary = true, .width = 420}}},
                         style);
  dialog.message->gameObject().setActive(false);
  auto& popup = root.addComponent<Popup>();
  popup.isPopup = true;
  popup.mainPanel = dialog.mainPanel;
  popup.claimBtn = dialog.buttons[0];
  GameObject& panel = dialog.mainPanel->gameObject();

  GameObject& sparkles = engine::ui::element(panel, "Sparkles", RectDef::fill());
  popup.parslayer.emplace_back(&nestedCanvas(sparkles));
  // Along the sides, clear of the title, the cells and the button.
  const Vec2 spots[] = {{0.05f, 0.8f}, {0.95f, 0.74f}, {0.04f, 0.5f}, {0.96f, 0.44f}, {0.06f, 0.2f}, {0.94f, 0.16f}};
  const float sizes[] = {70, 56, 48, 72, 40, 44};
  for (size_t i = 0; i < std::size(spots); ++i) {
    GameObject& sparkle = engine::ui::element(
        sparkles, "Sparkle", {.anchorMin = spots[i], .anchorMax = spots[i], .size = {sizes[i], sizes[i]}});
    engine::ui::image(sparkle, {.sprite = art::sparkle()});
  }

  GameObject& content = engine::ui::element(panel, "contentPool", RectDef::at({0.5f, 1}, {0, -170}, kContentSize));
  popup.contentPool = content.getComponent<engine::RectTransform>();
  popup.canvasRewardContent = &nestedCanvas(content);
  auto& grid = content.addComponent<engine::GridLayoutGroup>();
  grid.cellSize = kCellSize;
  grid.spacing = kCellSpacing;
  grid.childAlignment = engine::ChildAlignment::MiddleCenter;

  popup.rewardPrefab = templateComponent<RewardElement>(kRewardElementTemplate);
  popup.smallRewardPrefab = templateComponent<RewardElement>(kRewardIAPElementTemplate);
  if (engine::AudioSystem* audio = engine::AudioSystem::current()) popup.rewardClip = audio->clip("reward");
  return popup;
}

void buildCongratulationBox(GameObject& root) {
  root.setActive(false);
  const engine::ui::Dialog dialog =
      engine::ui::dialog(root,
                         {.title = "Congratulations!",
                          .message = "Well done! Keep it up.",
                          .panelHeight = 900,
                          .buttons = {{.name = "okBtn", .text = "OK", .primary = true, .width = 420}}},
                         ui::kDialog);
  auto& box = root.addComponent<CongratulationBox>();
  box.isPopup = true;
  box.mainPanel = dialog.mainPanel;
  // The message sits low, under the star.
  auto& message = *dialog.message->gameObject().getComponent<engine::RectTransform>();
  message.setOffsetMax({message.offsetMax().x, -560});

  // The aura turns about its centre behind the upright star.
  GameObject& panel = dialog.mainPanel->gameObject();
  const RectDef spot{.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .position = {0, -370}, .size = {440, 440}};
  GameObject& aura = engine::ui::element(panel, "Aura", spot);
  engine::ui::image(aura, {.sprite = art::rewardAura()});
  aura.addComponent<GiftAnimation>().motion = GiftAnimation::Motion::Turn;
  RectDef starSpot = spot;
  starSpot.size = {220, 220};
  engine::ui::image(engine::ui::element(panel, "Star", starSpot),
                    {.sprite = art::giftIcon(Item::Star), .preserveAspect = true});

  // Bound in the template: the box has no code of its own to close it.
  dialog.buttons[0]->onClick.addPersistentListener(
      engine::Ref<engine::Component>(&box), [](engine::Component& target) { static_cast<BaseBox&>(target).Close(); });
}

}  // namespace

void registerRewardBoxes() {
  engine::Resources::registerTemplate(PathPrefabs::POPUP_REWARD_BASE,
                                      [](GameObject& root) { buildRewardPopup<PopupRewardBase>(root, "Rewards"); });
  engine::Resources::registerTemplate(PathPrefabs::REWARD_IAP_BOX, [](GameObject& root) {
    auto& box = buildRewardPopup<RewardIAPBox>(root, "Purchase complete!");
    box.bgButton = &root.transform().find("Backdrop")->addComponent<engine::Button>();
  });
  engine::Resources::registerTemplate(PathPrefabs::REWARD_CONGRATULATION_BOX, &buildCongratulationBox);
}

}  // namespace content
