/*
 * Prepares the gameplay scene for the chosen drink and play mode, and empties it on reset. awake
 * sets the pipes' bounds and colours; Init sets drop sizes, places the start cup or switches to
 * Drink mode, fills the topping list and then fades the overlay. While pouring,
 * CalculateWaterLevel switches the pipes between the drink's colours and the white material. These
 * steps all work by changing the two WaterSpawner objects in place, so their order decides which
 * setting holds.
 */
#include "game/GamePlayControl.h"

#include "engine/input/screen.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/ui/button.h"
#include "game/CheckWaterLevel.h"
#include "game/CupAndStrawController.h"
#include "game/GameManager.h"
#include "game/OverlayFade.h"
#include "game/ToppingController.h"
#include "game/UiManager.h"
#include "game/WaterSpawner.h"

namespace {

// The drink being made; without one (a scene started before any choice) the menu's first drink,
// so the scene still pours in some colours.
const ElementData* ChosenDrink() {
  GameManager* manager = GameManager::Instance();
  if (!manager) return nullptr;
  if (!manager->selectedElementData && !manager->ElementDatas.empty()) {
    engine::log::error("No drink was chosen before the gameplay scene; it pours drink \"{}\"",
                       manager->ElementDatas.front()->ElementId);
    manager->selectedElementData = manager->ElementDatas.front();
  }
  // A bare pointer into the manager's shared record: use it at once and do not keep it past a
  // change of selection.
  return manager->selectedElementData.get();
}

void SetDropSizes(WaterSpawner* pipe, float minSize, float maxSize, float milliseconds) {
  if (!pipe) return;
  pipe->minDropSize = minSize;
  pipe->maxDropSize = maxSize;
  pipe->timeBetweenSpawning = milliseconds;
}

// The spawner and the drawn pipe are handled apart, so one that is missing does not keep the other
// from being coloured.
void Tint(WaterSpawner* pipe, engine::GameObject* visiblePipe, engine::Color color) {
  if (pipe) {
    // A fresh copy each time: drops already spawned keep the material they were given.
    auto material = pipe->dropMaterial ? std::make_shared<engine::Material>(*pipe->dropMaterial)
                                       : std::make_shared<engine::Material>("Drop");
    material->setColor(engine::kDropColorProperty, color);
    pipe->dropMaterial = std::move(material);
  }
  if (visiblePipe)
    if (auto* renderer = visiblePipe->getComponent<engine::SpriteRenderer>()) renderer->setColor(color);
}

}  // namespace

void GamePlayControl::awake() {
  // The first control keeps the place; a later one does not replace it while it is set.
  if (!instance) instance = this;
  InitWaterSpawner();
}

void GamePlayControl::InitWaterSpawner() {
  const engine::Camera* camera = engine::Camera::main();
  const float h = camera ? camera->orthographicSize() : 5.f;
  // Half the visible width, from half the height and the screen's shape: 5 on a 1080 by 1920
  // screen gives 5 / 1920 * 1080, about 2.81. The casts keep this from being an integer division.
  const float w = h / static_cast<float>(engine::Screen::height()) * static_cast<float>(engine::Screen::width());
  AddBaseMaterial();
  for (WaterSpawner* pipe : {leftWaterSpawner.get(), rightWaterSpawner.get()}) {
    if (!pipe) continue;
    pipe->destroyOutsideBound = true;
    // The box reaches kBoundMargin past the view on each side, so drops leave the picture before
    // they leave the bounds. It is centred on 0,0 and so fits a camera that stands there.
    pipe->BoundMinX = -kBoundMargin - w;
    pipe->BoundMaxX = w + kBoundMargin;
    pipe->BoundMinY = -kBoundMargin - h;
    pipe->BoundMaxY = h + kBoundMargin;
  }
}

void GamePlayControl::Init() {
  // The ordinary sizes go in first, since InitDrinkMode below overwrites them for its own mode.
  for (WaterSpawner* pipe : {leftWaterSpawner.get(), rightWaterSpawner.get()})
    SetDropSizes(pipe, kMinDropSize, kMaxDropSize, kTimeBetweenSpawning);
  GameManager* manager = GameManager::Instance();
  if (!manager) {
    engine::log::error("The gameplay scene found no game manager; it is left without cups and toppings");
    return;
  }
  float toppingScale = 1;
  switch (manager->playMode) {
    case PlayMode::Play:
    case PlayMode::Buffet:
      if (::CupAndStrawController* cups = CupAndStrawController.get()) {
        cups->InitCup();
        const ElementData* drink = ChosenDrink();
        cups->SpawnStartCup(drink ? manager->GetCup(drink->cupId) : nullptr);
      }
      break;
    case PlayMode::Drink:
      InitDrinkMode();
      toppingScale = kDrinkToppingScale;
      break;
    default:
      engine::log::error("Play mode {} is none of Play, Buffet and Drink; the scene is left without toppings",
                         static_cast<int>(manager->playMode));
      return;
  }
  // Scaling the parent scales every topping placed under it, so single toppings need no knowledge
  // of the mode. A scale of 1 is written too, for the other modes.
  if (engine::GameObject* toppings = ToppingSpawner.get())
    toppings->transform().setLocalScale({toppingScale, toppingScale, toppingScale});
  if (ToppingController* list = toppingController.get()) list->InitTopping();
  FadeOverlayTo(0);
}

// Hides the cup list and its button, as this mode places no start cup, and gives the pipes their
// own drop sizes. It must run after Init has set the ordinary sizes, or those would replace these.
void GamePlayControl::InitDrinkMode() {
  if (UiManager* ui = uiManager.get()) {
    if (engine::GameObject* panel = ui->cupScroll.get()) panel->setActive(false);
    if (engine::Button* button = ui->cupBtn.get()) button->gameObject().setActive(false);
  }
  for (WaterSpawner* pipe : {leftWaterSpawner.get(), rightWaterSpawner.get()})
    SetDropSizes(pipe, kDrinkMinDropSize, kDrinkMaxDropSize, kDrinkTimeBetweenSpawning);
}

// Serves both the first colouring and the return from white, so it can be called repeatedly.
// Without a drink the pipes keep the colours they have.
void GamePlayControl::AddBaseMaterial() {
  const ElementData* drink = ChosenDrink();
  if (!drink) return;
  Tint(leftWaterSpawner.get(), leftWaterPipe.get(), drink->color1.ToColor());
  Tint(rightWaterSpawner.get(), rightWaterPipe.get(), drink->color2.ToColor());
}

void GamePlayControl::CalculateWaterLevel() {
  const CheckWaterLevel* sensor = checkWaterLevel.get();
  // A missing sensor counts as a cup that is not full, so the pipes keep pouring the drink's
  // colours.
  if (!sensor || !sensor->WaterLevelEnough()) {
    AddBaseMaterial();
    return;
  }
  for (WaterSpawner* pipe : {leftWaterSpawner.get(), rightWaterSpawner.get()}) {
    if (!pipe) continue;
    // Both pipes share this one material. That holds because Tint colours a copy, so the white
    // material itself stays white when the drink's colours return.
    pipe->dropMaterial = whiteMaterial_;
    if (engine::GameObject* drop = pipe->waterDropPrefab.get()) drop->setTag("Untagged");
  }
}

void GamePlayControl::ResetAllPlay() {
  // Removes what hangs under a parent but keeps the parent, so the spawners can be filled again
  // after the reset. A missing parent is skipped.
  auto destroyChildren = [](engine::GameObject* parent) {
    if (!parent) return;
    for (engine::GameObject* child : parent->transform().children()) engine::destroy(*child);
  };
  destroyChildren(ToppingSpawner.get());
  // This also takes straws placed by ElementStraw, which go under the same parent as the cup.
  destroyChildren(CupSpawner.get());
  if (::CupAndStrawController* cups = CupAndStrawController.get()) destroyChildren(cups->drinkParentTransform.get());
  if (UiManager* ui = uiManager.get()) {
    ui->ResetSpawner1();
    ui->ResetSpawner2();
  }
  // The drops are gone, so the cup is no longer full: a stale full state would offer Drink mode's
  // button again right after a reset.
  if (CheckWaterLevel* sensor = checkWaterLevel.get()) sensor->ResetLevel();
}
