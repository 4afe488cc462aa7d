/*
 * Builds the template's loading, home and game scenes in code. Each builder makes a canvas, puts
 * the scripts on objects of their own and gives them pointers to the widgets they drive. In the
 * home and game scenes a SceneInit holds the set-up calls as listeners and fires them from start,
 * after the builder has wired everything; the loading scene has none. In the game scene one of
 * those calls fills a readout from the controller's rules and the shared profile.
 */
#include "content/developer/template_game_scenes.h"

#include "content/ui/ui_kit.h"
#include "core/BoxController.h"
#include "core/GameController.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_event.h"
#include "ui/GamePlayController.h"
#include "ui/GameScene.h"
#include "ui/HomeScene.h"
#include "ui/PlayerContain.h"
#include "ui/SafeAreaTop.h"
#include "ui/StartLoading.h"

#include <string>

namespace content {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::ui::RectDef;

// The set-up calls an editor would list for a scene's scripts (the template's scripts wait for
// someone to call their Init), run once before the scene's first frame.
class SceneInit : public engine::Behaviour<SceneInit> {
 public:
  engine::UiEvent<> calls;

  void start() override { calls.invoke(); }
  // The listeners refer to scripts, so their references go to the visitor just as a script's own
  // Ref fields do.
  void visitRefs(engine::RefVisitor& v) override { calls.visitRefs(v); }
};

void title(GameObject& parent, const std::string& text, const std::string& subtitle) {
  engine::ui::label(engine::ui::element(parent, "Title", RectDef::at({0.5f, 1}, {0, -120}, {1000, 130})),
                    "<b>" + text + "</b>", ui::text(84));
  // The offset of -250 is the title's -120 less its height of 130; change the title's place or
  // height and this has to follow.
  engine::ui::label(engine::ui::element(parent, "Subtitle", RectDef::at({0.5f, 1}, {0, -250}, {1000, 80})), subtitle,
                    ui::text(40, ui::kInk.withAlpha(0.7f)));
}

// The loading text's box is 760 wide and centred 250 right of the middle, so its left edge, where
// the words begin, lies at 250 - 380 = -130.
void buildTemplateLoading() {
  GameObject& canvas = ui::canvas("TemplateLoadingCanvas", true);
  title(canvas, "Template", "Loading GamePlay");
  engine::Image& bar = ui::progressBar(canvas, RectDef::at({0.5f, 0.5f}, {0, -300}, {760, 56}));
  // Left-aligned and set right of the centre, so the text's left edge stays put while the dots grow.
  engine::Text& words =
      engine::ui::label(engine::ui::element(canvas, "txtLoading", RectDef::at({0.5f, 0.5f}, {250, -400}, {760, 100})),
                        "LOADING .", ui::text(52, ui::kInk, engine::TextAlign::Left));
  auto& loading = GameObject::create("StartLoading").addComponent<StartLoading>();
  loading.progressBar = &bar;
  loading.txtLoading = &words;
}

void buildTemplateHome() {
  GameObject& canvas = ui::canvas("TemplateHomeCanvas", true);
  title(canvas, "Template home", "PVE opens GamePlay, PVP does nothing");
  // Both buttons share this size; their centres are 120 + 110 = 230 apart, which leaves a gap of
  // 60 between them.
  constexpr Vec2 kSize{620, 170};
  engine::Button& pve = engine::ui::button(
      canvas, {.name = "playPVEBtn", .rect = RectDef::at({0.5f, 0.5f}, {0, 120}, kSize), .text = "<b>PVE</b>"},
      ui::accentButton(64));
  engine::Button& pvp = engine::ui::button(
      canvas, {.name = "playPVPBtn", .rect = RectDef::at({0.5f, 0.5f}, {0, -110}, kSize), .text = "<b>PVP</b>"},
      ui::button(64));

  GameObject& script = GameObject::create("HomeScene");
  auto& home = script.addComponent<HomeScene>();
  home.playPVEBtn = &pve;
  home.playPVPBtn = &pvp;
  // Added before the scene's set-up runs, so the BoxController is already on the object when
  // HomeScene::Init is called.
  script.addComponent<BoxController>();
  script.addComponent<SceneInit>().calls.addPersistentListener(home, &HomeScene::Init);
}

// What the template's game scene would show of its rules: the level being played and whether the
// rate prompt is due there. (No date: a headless run's pictures stay the same from day to day.)
class TemplateGameReadout : public engine::Behaviour<TemplateGameReadout> {
 public:
  engine::Ref<GamePlayController> controller;
  engine::Ref<engine::Text> text;

  // Writes the text once, when called; it does not follow later changes of the level. If the
  // label, the controller, the GameController instance or its profile is missing, the text stays
  // as it was. At level 7 with no prompt due it reads "Level being played: 7" and, below, "Rate
  // prompt due: no".
  void Show() {
    engine::Text* label = text.get();
    const GamePlayController* rules = controller.get();
    GameController* hub = GameController::Instance.get();
    if (!label || !rules || !hub || !hub->useProfile) return;
    label->text = "Level being played: " + std::to_string(hub->useProfile->CurrentLevelPlay()) +
                  "\nRate prompt due: " + (rules->IsShowRate() ? "yes" : "no");
  }
  // A Ref field added to this class needs its own line here, or the visitor will not see it.
  void visitRefs(engine::RefVisitor& v) override {
    v(controller);
    v(text);
  }
};

void buildTemplateGame() {
  GameObject& canvas = ui::canvas("TemplateGameCanvas", true);
  // The texts and buttons hang from this panel rather than from the canvas, so they move with it
  // when its rect changes.
  GameObject& panel = engine::ui::element(canvas, "safeArea", RectDef::fill());
  auto& safeArea = panel.addComponent<SafeAreaTop>();
  title(panel, "Template game", "Its buttons do nothing in this game");
  engine::Text& level =
      engine::ui::label(engine::ui::element(panel, "levelTxt", RectDef::at({0.5f, 1}, {0, -360}, {1000, 90})),
                        "<b>Level</b>", ui::text(60));
  engine::Text& readout =
      engine::ui::label(engine::ui::element(panel, "rulesTxt", RectDef::at({0.5f, 1}, {0, -500}, {1000, 140})), "",
                        ui::text(38, ui::kInk.withAlpha(0.8f)));

  GameObject& script = GameObject::create("GameScene");
  auto& scene = script.addComponent<GameScene>();
  scene.levelTxt = &level;
  script.addComponent<BoxController>();
  auto& players = GameObject::create("PlayerContain").addComponent<PlayerContain>();
  auto& controller = GameObject::create("GamePlayController").addComponent<GamePlayController>();
  controller.playerContain = &players;
  controller.gameScene = &scene;
  controller.safeArea = &safeArea;

  struct Handler {
    const char* name;
    const char* label;
    void (GameScene::*call)();
  };
  constexpr Handler kHandlers[] = {
      {"replayBtn", "Replay", &GameScene::OnClickReplay},
      {"skipBtn", "Skip", &GameScene::OnClickSkip},
      {"removeAdsBtn", "Remove ads", &GameScene::OnClickRemoveAds},
      {"settingBtn", "Settings", &GameScene::OnClickSetting},
      {"vibrationBtn", "Vibration", &GameScene::OnClickVibration},
      {"soundBtn", "Sound", &GameScene::OnClickSound},
      {"musicBtn", "Music", &GameScene::OnClickMusic},
  };
  // Two columns from the middle of the panel down.
  constexpr Vec2 kSize{460, 130};
  int index = 0;
  // The index gives the place: even ones go left, odd ones right, and the integer division index /
  // 2 gives the row. "Skip" at 3 would be a slip to expect: the fourth button, "Settings", has
  // index 3 and lands at x 245, y 80 - 160 = -80. The seventh, "Music", stands alone on the left
  // at y -400. Rows 160 apart with buttons 130 high leave gaps of 30, as do the columns.
  for (const Handler& handler : kHandlers) {
    const float x = index % 2 == 0 ? -245.f : 245.f;
    const float y = 80 - static_cast<float>(index / 2) * 160;
    engine::ui::button(panel,
                       {.name = handler.name, .rect = RectDef::at({0.5f, 0.5f}, {x, y}, kSize), .text = handler.label},
                       ui::button(46))
        .onClick.addPersistentListener(scene, handler.call);
    ++index;
  }

  auto& readoutScript = script.addComponent<TemplateGameReadout>();
  readoutScript.controller = &controller;
  readoutScript.text = &readout;
  auto& init = script.addComponent<SceneInit>();
  // These are only stored here and run from SceneInit::start, by when the pointers set above are
  // in place. Show is added after the three Init calls because it reads the controller and the
  // profile just once.
  init.calls.addPersistentListener(controller, &GamePlayController::Init);
  init.calls.addPersistentListener(scene, &GameScene::Init);
  init.calls.addPersistentListener(players, &PlayerContain::Init);
  init.calls.addPersistentListener(readoutScript, &TemplateGameReadout::Show);
}

}  // namespace

// Nothing is built here: the scene manager is given each scene's name with the function that
// builds it.
void registerTemplateGameScenes() {
  engine::SceneManager::registerScene(kTemplateLoadingScene, &buildTemplateLoading);
  engine::SceneManager::registerScene(kTemplateHomeScene, &buildTemplateHome);
  engine::SceneManager::registerScene(kTemplateGameScene, &buildTemplateGame);
}

}  // namespace content
