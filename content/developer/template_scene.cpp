#include "content/developer/template_scene.h"

#include "content/popups/sample_rewards.h"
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
#include "ui/ScreenPlacement.h"
#include "ui/TrackingBox.h"
#include "ui/WaitingBox.h"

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
engine::Vec3 worldPointOf(const GameObject& object) {
  const engine::Camera* camera = engine::Camera::main();
  const Vec2 screen = ScreenPointOf(object);
  return camera ? camera->screenToWorldPoint({screen.x, screen.y, 0}) : engine::Vec3{};
}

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
  };
}

void buildTemplateScene() {
  GameObject& cameraObject = GameObject::create("Main Camera");
  cameraObject.setTag("MainCamera");
  cameraObject.transform().setLocalPosition({0, 0, -10});
  auto& camera = cameraObject.addComponent<engine::Camera>();
  camera.setOrthographicSize(5);
  camera.setBackgroundColor(ui::kBackground);

  GameObject::create("TemplateScene").addComponent<TemplatePage>();
  // The page takes the back key from the start (the game's own scenes ignore it).
  GameObject::create("BoxController").addComponent<BoxController>().isLoadingShow = false;

  GameObject& canvas = ui::canvas("Canvas", true);
  engine::ui::label(engine::ui::element(canvas, "Title", RectDef::at({0.5f, 1}, {0, -60}, {1000, 110})),
                    "<b>Template</b>", ui::text(72));
  // Where the icon burst flies to.
  GameObject& flyTarget = engine::ui::element(canvas, "flyTarget", RectDef::at({1, 1}, {-60, -60}, {110, 110}));
  GameController* hub = GameController::Instance.get();
  const GiftDatabase* gifts = hub && hub->dataContain ? hub->dataContain->giftDatabase.get() : nullptr;
  engine::ui::image(flyTarget, {.sprite = gifts ? gifts->GetIconItem(Item::Gem) : nullptr, .preserveAspect = true});
  GameObject& claims = engine::ui::element(canvas, "claimCountTxt", RectDef::at({0, 1}, {40, -60}, {300, 80}));
  const PageParts page{
      .flyTarget = &flyTarget,
      .claims = &engine::ui::label(claims, "Claims: 0", ui::text(36, ui::kInk, engine::TextAlign::Left))};

  // Two columns of buttons under the title, in the order of the list.
  constexpr Vec2 kButtonSize{490, 112};
  constexpr float kTop = -200, kRowStep = 132, kColumnOffset = 255;
  int index = 0;
  for (PageButton& entry : pageButtons(page)) {
    const float x = index % 2 == 0 ? -kColumnOffset : kColumnOffset;
    const float y = kTop - static_cast<float>(index / 2) * kRowStep;
    engine::Button& button = engine::ui::button(
        canvas, {.name = entry.name, .rect = RectDef::at({0.5f, 1}, {x, y}, kButtonSize), .text = entry.label},
        ui::button(40));
    GameObject& object = button.gameObject();
    button.onClick.addListener([action = std::move(entry.action), target = engine::Ref<GameObject>(&object)] {
      if (GameObject* live = target.get()) action(*live);
    });
    ++index;
  }
}

}  // namespace

void registerTemplateScene() { engine::SceneManager::registerScene("Template", &buildTemplateScene); }

}  // namespace content
