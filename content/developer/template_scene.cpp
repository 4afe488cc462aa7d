#include "content/developer/template_scene.h"

#include "content/developer/component_demos.h"
#include "content/developer/template_game_scenes.h"
#include "content/popups/sample_rewards.h"
#include "content/template/template_parts.h"
#include "content/ui/ui_kit.h"
#include "core/BaseScene.h"
#include "core/BoxController.h"
#include "core/GameController.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "services/AdsController.h"
#include "services/IapController.h"
#include "services/InappBox.h"
#include "ui/ConfirmBox.h"
#include "ui/CongratulationBox.h"
#include "ui/DataContain.h"
#include "ui/DialogueRate.h"
#include "ui/MoneyEffectController.h"
#include "ui/RewardIAPBox.h"
#include "ui/SafeAreaTop.h"
#include "ui/ScreenPlacement.h"
#include "ui/TrackingBox.h"
#include "ui/WaitingBox.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace content {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::ui::RectDef;

// The page's script: the back key goes to the box stack, which closes the top box or, with none
// open, comes back here to leave for "Home".
class TemplatePage : public engine::Behaviour<TemplatePage, BaseScene> {
 public:
  void start() override {
    // As the loading screen's end does before the menu: the banner is up, so a box that hides it
    // shows that it does.
    if (GameController* hub = GameController::Instance.get())
      if (AdsController* ads = hub->adsController.get()) ads->CallInitBannerAdmob();
  }
  void update() override {
    if (engine::Input::getKeyDown(engine::Key::Escape)) BoxController::Current().ProcessBackBtn();
  }
  void OnEscapeWhenStackBoxEmpty() override { engine::Engine::current().scenes().loadScene("Home"); }
};

IapController* iapController() {
  GameController* hub = GameController::Instance.get();
  return hub ? hub->iapController.get() : nullptr;
}

MoneyEffectController* flyEffects() {
  GameController* hub = GameController::Instance.get();
  return hub ? hub->moneyEffectController.get() : nullptr;
}

// The world point under a UI object, where the fly effects start.
engine::Vec3 worldPointOf(const GameObject& object) { return WorldPointOfScreen(ScreenPointOf(object)); }

// The four rising texts the template's callers show, one a tap.
void flyNextText(const GameObject& from) {
  struct Line {
    const char* text;
    engine::Color color;
    bool playerStyle;
  };
  static constexpr std::array<Line, 4> kLines{{
      {"No Internet Connection!", engine::Color::white(), true},
      {"No video at the moment!", engine::Color::white(), true},
      {"Please choose the star", {1, 0, 0, 1}, false},
      {"Thank you for the review!", {0, 1, 0, 1}, true},
  }};
  static size_t next = 0;
  const Line& line = kLines[next++ % kLines.size()];
  if (MoneyEffectController* effects = flyEffects())
    effects->SpawnEffectText_FlyUp(worldPointOf(from), line.text, line.color, line.playerStyle);
}

// The hub's fade into one of the template's own scenes.
void openScene(const char* scene) {
  if (GameController* hub = GameController::Instance.get()) hub->LoadScene(scene);
}

struct PageButton {
  const char* name;
  const char* label;
  std::function<void(GameObject& button)> action;
};

// What the buttons' actions reach on the page: where the icon burst flies, and a line that counts
// the reward popups' claims, so a script can see that each show claimed exactly once.
struct PageParts {
  engine::Ref<GameObject> flyTarget;
  engine::Ref<engine::Text> claims;
  std::shared_ptr<int> claimCount = std::make_shared<int>(0);

  std::function<void()> countClaim() const {
    return [count = claimCount, label = claims] {
      ++*count;
      if (engine::Text* text = label.get()) text->text = "Claims: " + std::to_string(*count);
    };
  }
};

// The buttons in three columns under the title, in this order.
std::vector<PageButton> pageButtons(const PageParts& page) {
  return {
      {"initStoreBtn", "Init store",
       [](GameObject&) {
         if (IapController* store = iapController()) store->Init();
       }},
      {"showShopBtn", "Shop",
       [](GameObject&) {
         if (InappBox* shop = InappBox::Setup()) shop->Show();
       }},
      {"restoreBtn", "Restore",
       [](GameObject&) {
         if (IapController* store = iapController()) store->RestorePurchases();
       }},
      {"showConfirmYesBtn", "Confirm: yes",
       [](GameObject&) {
         if (ConfirmBox* box = ConfirmBox::Setup()) box->AddMessageYes("Noti", "Restore Successful", nullptr);
       }},
      {"showConfirmYesNoBtn", "Confirm: yes/no",
       [](GameObject&) {
         if (ConfirmBox* box = ConfirmBox::Setup()) box->AddMessageYesNo("Quit?", "Leave the game?", nullptr, nullptr);
       }},
      {"showConfirmCloseBtn", "Confirm: yes + X",
       [](GameObject&) {
         if (ConfirmBox* box = ConfirmBox::Setup())
           box->AddMessageYesHasCloseBtn("Gift", "Take your daily gift!", nullptr);
       }},
      {"showRateBtn", "Rate popup", [](GameObject&) { DialogueRate::Setup(); }},
      {"showTrackingBtn", "Tracking box",
       [](GameObject&) {
         if (TrackingBox* box = TrackingBox::Setup()) box->Show();
       }},
      {"showWaitingBtn", "Waiting 5 s",
       [](GameObject&) {
         if (WaitingBox* overlay = WaitingBox::Setup()) overlay->ShowWaiting(5.f);
       }},
      {"showRewardBtn", "Reward x3",
       [page](GameObject&) { PopupRewardBase::Setup()->Show(SampleRewards(3), page.countClaim()); }},
      {"showRewardManyBtn", "Reward x10",
       [page](GameObject&) { PopupRewardBase::Setup()->Show(SampleRewards(10), page.countClaim()); }},
      {"showRewardSmallBtn", "Small reward",
       [page](GameObject&) { RewardIAPBox::Setup2(true)->Show(SampleRewards(3), page.countClaim()); }},
      {"showCongratulationBtn", "Congratulation", [](GameObject&) { CongratulationBox::Setup()->Show(); }},
      {"flyTextBtn", "Fly-up text", [](GameObject& button) { flyNextText(button); }},
      {"flyIconsBtn", "Fly icons",
       [target = page.flyTarget](GameObject& button) {
         MoneyEffectController* effects = flyEffects();
         if (effects && target)
           effects->SpawnEffect_GoDestination(worldPointOf(button), Item::Gem, 5, nullptr, worldPointOf(*target), false,
                                              nullptr);
       }},
      {"openTemplateHomeBtn", "Template home", [](GameObject&) { openScene(kTemplateHomeScene); }},
      {"openTemplateGameBtn", "Template game", [](GameObject&) { openScene(kTemplateGameScene); }},
      {"openTemplateLoadingBtn", "Template loading", [](GameObject&) { openScene(kTemplateLoadingScene); }},
  };
}

// One part of the components section: a slot of that size (reference pixels) that `build` fills.
// Slots follow one another left to right, starting a new row where the page's width is used up;
// the section stands on the banner.
struct PageSlot {
  const char* name;
  Vec2 size;
  std::function<void(GameObject& slot)> build;
};

// The slots from the top of the section down.
std::vector<PageSlot> pageSlots() {
  return {
      {"topicSlot", {1080, 380}, [](GameObject& slot) { BuildTopicPanels(slot); }},
      {"selectionSlot", {840, 150}, &BuildSelectionMarkers},
      {"drinkItemSlot", {226, 150}, &BuildDrinkItem},
      {"levelTypesSlot", {520, 150}, [](GameObject& slot) { BuildLevelTypesButton(slot); }},
      {"soundSlot", {1040, kComponentDemoHeight}, &buildSoundDemos},
      {"disableMeSlot", {1040, kComponentDemoHeight}, &buildDisableMeDemos},
  };
}

// The page's layout on the 1080x1920 reference canvas.
constexpr float kPageWidth = 1080;
constexpr Vec2 kButtonSize{336, 76};
constexpr float kFirstRowY = -170, kRowStep = 88, kColumnStep = 352;
constexpr float kBannerHeight = 150;  // the test banner's strip along the bottom
constexpr float kSlotGap = 14;

void buildButtonGrid(GameObject& page, const PageParts& parts) {
  int index = 0;
  for (PageButton& entry : pageButtons(parts)) {
    const float x = static_cast<float>(index % 3 - 1) * kColumnStep;
    const float y = kFirstRowY - static_cast<float>(index / 3) * kRowStep;
    engine::Button& button = engine::ui::button(
        page, {.name = entry.name, .rect = RectDef::at({0.5f, 1}, {x, y}, kButtonSize), .text = entry.label},
        ui::button(34));
    GameObject& object = button.gameObject();
    button.onClick.addListener([action = std::move(entry.action), target = engine::Ref<GameObject>(&object)] {
      if (GameObject* live = target.get()) action(*live);
    });
    ++index;
  }
}

void buildComponentSlots(GameObject& page) {
  const std::vector<PageSlot> slots = pageSlots();
  // Rows of slots that fit the width side by side, each as high as its highest.
  struct Row {
    size_t first = 0, end = 0;
    float width = 0, height = 0;
  };
  std::vector<Row> rows;
  for (size_t i = 0; i < slots.size(); ++i) {
    const Vec2 size = slots[i].size;
    if (rows.empty() || rows.back().width + kSlotGap + size.x > kPageWidth) {
      rows.push_back({i, i + 1, size.x, size.y});
      continue;
    }
    Row& row = rows.back();
    row.end = i + 1;
    row.width += kSlotGap + size.x;
    row.height = std::max(row.height, size.y);
  }
  float top = kBannerHeight + kSlotGap;
  for (const Row& row : rows) top += row.height + kSlotGap;
  for (const Row& row : rows) {
    top -= row.height + kSlotGap;
    float left = -row.width / 2;
    for (size_t i = row.first; i < row.end; ++i) {
      const PageSlot& slot = slots[i];
      // Centred in the row's height.
      const RectDef rect{.anchorMin = {0.5f, 0},
                         .anchorMax = {0.5f, 0},
                         .pivot = {0, 0},
                         .position = {left, top + (row.height - slot.size.y) / 2},
                         .size = slot.size};
      slot.build(engine::ui::element(page, slot.name, rect));
      left += slot.size.x + kSlotGap;
    }
  }
}

void buildTemplateScene() {
  GameObject& cameraObject = GameObject::create("Main Camera");
  cameraObject.setTag("MainCamera");
  cameraObject.transform().setLocalPosition({0, 0, -10});
  auto& camera = cameraObject.addComponent<engine::Camera>();
  camera.setOrthographicSize(5);
  camera.setBackgroundColor(ui::kBackground);
  BuildMatchWidthCamera(cameraObject);

  GameObject::create("TemplateScene").addComponent<TemplatePage>();
  // The page takes the back key from the start (the game's own scenes ignore it).
  GameObject::create("BoxController").addComponent<BoxController>().isLoadingShow = false;

  GameObject& canvas = ui::canvas("Canvas", true);
  // Everything on the page keeps clear of the screen's unsafe top strip (see --safe-area-top).
  GameObject& page = engine::ui::element(canvas, "SafeAreaPanel", RectDef::fill());
  engine::ui::label(engine::ui::element(page, "Title", RectDef::at({0.5f, 1}, {0, -30}, {440, 90})), "<b>Template</b>",
                    ui::text(64));
  // Where the icon burst flies to.
  GameObject& flyTarget = engine::ui::element(page, "flyTarget", RectDef::at({1, 1}, {-40, -30}, {90, 90}));
  GameController* hub = GameController::Instance.get();
  const GiftDatabase* gifts = hub && hub->dataContain ? hub->dataContain->giftDatabase.get() : nullptr;
  engine::ui::image(flyTarget, {.sprite = gifts ? gifts->GetIconItem(Item::Gem) : nullptr, .preserveAspect = true});
  GameObject& claims = engine::ui::element(page, "claimCountTxt", RectDef::at({0, 1}, {40, -35}, {300, 80}));
  const PageParts parts{
      .flyTarget = &flyTarget,
      .claims = &engine::ui::label(claims, "Claims: 0", ui::text(36, ui::kInk, engine::TextAlign::Left))};

  buildButtonGrid(page, parts);
  buildComponentSlots(page);
  page.addComponent<SafeAreaTop>();
}

}  // namespace

void registerTemplateScene() {
  registerComponentDemoTemplates();
  engine::SceneManager::registerScene("Template", &buildTemplateScene);
}

}  // namespace content
