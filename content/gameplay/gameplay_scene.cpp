/*
 * Builds the gameplay scene object by object, then ties the parts together with plain pointers.
 * World pieces come first (cameras, liquid quad, two pipes, level sensor, spawn points), then the
 * canvas with its lists and buttons, and last the controllers that drive them. Both pipes share
 * one drop template, one settings record and one liquid quad. Presses on the pour buttons go to
 * UiManager, which holds the two spawners. GamePlayControl is filled last because it refers to
 * nearly everything made before it; nothing here owns what it points to, as the objects belong to
 * the scene.
 */
#include "content/gameplay/gameplay_scene.h"

#include "content/art/icons.h"
#include "content/data/pipe_settings.h"
#include "content/gameplay/gameplay_layout.h"
#include "content/templates/template_parts.h"
#include "content/templates/templates.h"
#include "content/ui/ui_kit.h"
#include "engine/log/log.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/camera.h"
#include "engine/render/liquid_surface.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/ui_builder.h"
#include "game/CheckWaterLevel.h"
#include "game/CupAndStrawController.h"
#include "game/DrinkModeController.h"
#include "game/ElementCup.h"
#include "game/ElementStraw.h"
#include "game/ElementTopping.h"
#include "game/GameManager.h"
#include "game/GamePlayControl.h"
#include "game/ItemCatalogues.h"
#include "game/PourKeys.h"
#include "game/ToppingController.h"
#include "game/UiManager.h"
#include "game/WaterSpawner.h"

#include <string>

namespace content {
namespace {

using namespace gameplay;
using engine::GameObject;
using engine::Vec2;
using engine::ui::RectDef;

// The position is local to the parent and z is set to 0. With no parent, or one standing at the
// origin, it is also the world position, which the pipe pictures and the sensor's ray point rely
// on.
GameObject& create(const char* name, GameObject* parent = nullptr, Vec2 position = {}) {
  GameObject& object = GameObject::create(name, parent);
  object.transform().setLocalPosition({position, 0});
  return object;
}

// Both cameras look from z -10 at the same centre, and only the drawn one carries the "MainCamera"
// tag. Sizes are half heights: at 9:16 the main view reaches 5 up and about 2.8 sideways, the
// liquid view 7.5 up and about 4.2 sideways.
void addCameras() {
  GameObject& main = create("Main Camera");
  main.setTag("MainCamera");
  main.transform().setLocalPosition({0, 0, -10});
  auto& camera = main.addComponent<engine::Camera>();
  camera.setOrthographicSize(kCameraSize);
  camera.setBackgroundColor(ui::kBackground);
  GameObject& liquidView = create("LiquidView");
  liquidView.transform().setLocalPosition({0, 0, -10});
  auto& view = liquidView.addComponent<engine::Camera>();
  view.setOrthographicSize(kLiquidViewSize);
  view.setDrawn(false);
}

// One quad serves both pipes, so it has to exist before either is added. Its order, 10, puts the
// liquid in front of the cup (0) and behind toppings (15) and pipes (20).
GameObject& addLiquidQuad() {
  GameObject& quad = create("Liquid");
  auto& renderer = quad.addComponent<engine::SpriteRenderer>();
  renderer.setSortingOrder(kLiquidOrder);
  auto material = std::make_shared<engine::Material>("LiquidSurface");
  material->setFloat(engine::kOpacityProperty, 1);
  renderer.setMaterial(material);
  quad.addComponent<engine::LiquidSurface>();
  return quad;
}

// What later wiring needs from a pipe. Both pointers refer to scene objects, so a copy of this
// struct stays valid only while the scene lives.
struct Pipe {
  WaterSpawner* spawner;
  GameObject* visible;  // the pipe's picture; its parent is what Drink mode hides
};

// Makes two separate root objects: the spawner, standing at the nozzle, and a holder at the origin
// with the picture under it. Hiding the holder therefore leaves the spawner active.
Pipe addPipe(const char* name, Vec2 nozzle, const PipeSettings& settings, GameObject* drop, GameObject& quad) {
  GameObject& spawnerObject = create((std::string(name) + "WaterSpawner").c_str(), nullptr, nozzle);
  auto& spawner = spawnerObject.addComponent<WaterSpawner>();
  spawner.waterDropPrefab = drop;
  spawner.renderQuad = &quad;
  // Named after the pipe ("LeftDrop", "RightDrop"), so each side has a material of its own and the
  // two liquids can differ in colour.
  spawner.dropMaterial = liquidMaterial(std::string(name) + "Drop", engine::Color::white());
  spawner.opacity = settings.dropOpacity;
  spawner.dropDrag = settings.dropDrag;

  GameObject& holder = create((std::string(name) + "Pipe").c_str());
  const float length = settings.length;
  // The picture is drawn at 100 pixels to a world unit, and a part of a pixel is dropped: a length
  // of 3.2 gives 320, one of 2.345 gives 234.
  const int pixels = static_cast<int>(length * 100);
  // The picture is placed by its centre, so half the length is added to leave its lower end 0.08
  // above the nozzle. With a nozzle at y 3 and a length of 4, the centre is at 5.08 and the pipe
  // runs from 3.08 to 7.08.
  GameObject& picture = create("PipeSprite", &holder, {nozzle.x, nozzle.y + 0.08f + length / 2});
  auto& renderer = picture.addComponent<engine::SpriteRenderer>();
  // The height is part of the sprite's name, so pipes of different lengths never ask for the same
  // picture.
  renderer.setSprite(engine::SpriteLibrary::roundedRect("gameplay/pipe" + std::to_string(pixels),
                                                        {.width = 30,
                                                         .height = pixels,
                                                         .radius = 8,
                                                         .fill = engine::Color::white(),
                                                         .outline = engine::Color{0.55f, 0.55f, 0.6f, 1},
                                                         .outlineWidth = 3}));
  renderer.setSortingOrder(kPipeOrder);
  return {&spawner, &picture};
}

// A panel of item buttons: returns the container the buttons go into.
// Reference units: the lists' width and tiles, and the pour controls' height above the bottom.
constexpr float kListWidth = 180;
// The tile's width and the grid's side padding add up to the list's width: 160 + 10 + 10 = 180.
// Change one and the others must follow.
constexpr Vec2 kListTile{160, 92};
// The buttons are 150 high, so they cover 180 to 330. On a 1920-high canvas the topping list ends
// 320 + 1250 = 1570 from the top, 350 above the bottom, which leaves 20 between them.
constexpr float kPourBottom = 180;

// One column of tiles, narrow enough that a 200-unit slide takes the panel wholly off screen.
GameObject& addList(GameObject& canvas, const char* name, Vec2 anchor, Vec2 offset, Vec2 size) {
  // The caller gets the inner container, not the panel; whoever has to show, hide or slide the
  // whole list takes the container's parent.
  GameObject& panel = engine::ui::element(canvas, name, RectDef::at(anchor, offset, size));
  engine::ui::panel(panel, ui::kListPanel);
  GameObject& content = engine::ui::element(panel, "Content", RectDef::fill());
  auto& grid = content.addComponent<engine::GridLayoutGroup>();
  grid.cellSize = {kListTile.x, kListTile.y};
  grid.spacing = {8, 8};
  grid.padding = {.left = 10, .right = 10, .top = 10, .bottom = 10};
  grid.constraint = engine::GridConstraint::FixedColumnCount;
  // With one column, n tiles need 92n + 8(n - 1) + 20 units. The 1250-high topping panel has room
  // for twelve (1212), the 940-high panels for nine (912).
  grid.constraintCount = 1;
  grid.childAlignment = engine::ChildAlignment::UpperCenter;
  return content;
}

// The working copies get the pictures of their templates where the catalogue supplies none.
void supplyPictures(GameManager& manager) {
  // Gives null when the template can't be loaded or has no sprite renderer on its root, and the
  // entry then stays without a picture.
  auto pictureOf = [](const TemplateRef& item) -> engine::SpritePtr {
    GameObject* original = item.Load();
    const auto* renderer = original ? original->getComponent<engine::SpriteRenderer>() : nullptr;
    return renderer ? renderer->sprite() : nullptr;
  };
  // The first source that yields a picture wins: the catalogue's own, then the cup's thumbnail,
  // then the template's sprite. Entries that already have one are left alone, so running this
  // again does no harm.
  for (const auto& cup : manager.CupDatas) {
    if (!cup->demo) cup->demo = cupThumbnail(cup->prefab.Name());
    if (!cup->demo) cup->demo = pictureOf(cup->prefab);
  }
  for (const auto& topping : manager.ToppingDatas)
    if (!topping->demo) topping->demo = pictureOf(topping->prefab);
}

// Returns the component on the template itself, not on a copy, so changing it would change what is
// later made from it. Null if the template or the component is absent.
template <class T>
T* templateComponent(std::string_view path) {
  GameObject* original = engine::Engine::current().resources().loadTemplate(path);
  return original ? original->getComponent<T>() : nullptr;
}

}  // namespace

// The order matters: each address is taken only after its object exists, and the controllers come
// after everything they are given.
void buildGamePlayScene() {
  if (engine::PhysicsSystem::current()) applyCollisionMatrix();
  GameManager* manager = GameManager::Instance();
  // Done before the list controllers exist, so that they find the pictures in place.
  if (manager) supplyPictures(*manager);
  auto& resources = engine::Engine::current().resources();
  GameObject* drop = resources.loadTemplate(kDropTemplate);

  // Cameras and the background first: the controller fits the pipes' bounds to the main camera
  // when it wakes.
  addCameras();
  GameObject& quad = addLiquidQuad();
  const PipeSettings pipes = loadPipeSettings();
  const Pipe left = addPipe("Left", pipes.leftNozzle, pipes, drop, quad);
  const Pipe right = addPipe("Right", pipes.rightNozzle, pipes, drop, quad);

  // The sensor stays at the origin, so its child's local point (-6, 0) is the ray's start in the
  // world.
  GameObject& sensorObject = create("CheckWaterLevel");
  auto& sensor = sensorObject.addComponent<CheckWaterLevel>();
  sensor.SetPointRayCast(&create("PointRayCast", &sensorObject, {kSensorRayStartX, kFillLineY}));

  GameObject& cupSpawner = create("CupSpawner", nullptr, kCupSpawner);
  GameObject& toppingSpawner = create("ToppingSpawner", nullptr, kToppingSpawner);
  GameObject& drinkParent = create("DrinkParent", nullptr, kDrinkParent);

  GameObject& canvas = create("Canvas");
  canvas.addComponent<engine::Canvas>();
  // Reference units from the top: the back and reset buttons, the list buttons, then the lists,
  // which end above the pour controls. The bottom strip is left for a banner.
  GameObject& toppingContent = addList(canvas, "ToppingScroll", {0, 1}, {10, -320}, {kListWidth, 1250});
  // Shorter than the topping list: it ends 1260 from the top, 660 above the bottom of a 1920-high
  // canvas. Buffet's drink, centred at world y -2.5 or about 480 above the bottom, fits between it
  // and the pour button.
  GameObject& cupContent = addList(canvas, "CupScroll", {1, 1}, {-10, -320}, {kListWidth, 940});
  // Nothing fills the straw list, so its panel stays hidden.
  GameObject& strawContent = addList(canvas, "StrawScroll", {1, 1}, {-10, -320}, {kListWidth, 940});
  strawContent.transform().parent()->setActive(false);
  engine::Button& toppingBtn = engine::ui::button(
      canvas, {.name = "toppingBtn", .rect = RectDef::at({0, 1}, {10, -190}, {kListWidth, 110}), .text = "Toppings"},
      ui::button(34));
  engine::Button& cupBtn = engine::ui::button(
      canvas, {.name = "cupBtn", .rect = RectDef::at({1, 1}, {-10, -190}, {kListWidth, 110}), .text = "Cups"},
      ui::button(34));
  engine::Button& backBtn = engine::ui::button(canvas,
                                               {.name = "backBtn",
                                                .rect = RectDef::at({0, 1}, {10, -40}, {130, 130}),
                                                .icon = ui::icon("gameplay/back", art::IconKind::Back)},
                                               ui::button());
  engine::Button& resetBtn = engine::ui::button(canvas,
                                                {.name = "resetBtn",
                                                 .rect = RectDef::at({1, 1}, {-10, -40}, {130, 130}),
                                                 .icon = ui::icon("gameplay/reset", art::IconKind::Reset)},
                                                ui::button());
  // Each pour control names its key, so nothing sits between them where the tallest cups reach.
  engine::Button& pour1 = engine::ui::button(
      canvas, {.name = "pourBtn1", .rect = RectDef::at({0, 0}, {30, kPourBottom}, {300, 150}), .text = "Pour (A)"},
      ui::button());
  engine::Button& pour2 = engine::ui::button(
      canvas, {.name = "pourBtn2", .rect = RectDef::at({1, 0}, {-30, kPourBottom}, {300, 150}), .text = "Pour (L)"},
      ui::button());
  engine::Button& drinkItBtn = engine::ui::button(
      canvas,
      {.name = "drinkItBtn", .rect = RectDef::at({0.5f, 0.5f}, {0, -120}, {460, 170}), .text = "<b>Drink it!</b>"},
      ui::accentButton(60));
  drinkItBtn.gameObject().setActive(false);

  auto& ui = create("UiManager").addComponent<UiManager>();
  ui.waterSpawner1 = left.spawner;
  ui.waterSpawner2 = right.spawner;
  ui.cupBtn = &cupBtn;
  ui.resetBtn = &resetBtn;
  ui.toppingBtn = &toppingBtn;
  // UiManager gets the panels, while the list controllers below get the containers inside them,
  // where the tiles go.
  ui.toppingScroll = toppingContent.transform().parent();
  ui.cupScroll = cupContent.transform().parent();
  ui.SetBackButton(&backBtn);
  // Hold to pour: the press starts the pipe, the release stops it; on a keyboard A and L do the same,
  // so one person with one mouse can pour both.
  pour1.onPress.addPersistentListener(ui, &UiManager::StartSpawner1);
  pour1.onRelease.addPersistentListener(ui, &UiManager::StopSpawner1);
  pour2.onPress.addPersistentListener(ui, &UiManager::StartSpawner2);
  pour2.onRelease.addPersistentListener(ui, &UiManager::StopSpawner2);
  create("PourKeys").addComponent<PourKeys>().uiManager = &ui;

  // Drink mode's container: the edge round the screen, at the origin, enabled only in that mode.
  GameObject& edgeObject = create("ScreenEdge");
  auto& drinkMode = create("DrinkModeController").addComponent<DrinkModeController>();
  drinkMode.edgeCollider = &edgeObject.addComponent<engine::EdgeCollider>();
  drinkMode.drinkItBtn = &drinkItBtn;

  auto& cups = create("CupAndStrawController").addComponent<CupAndStrawController>();
  cups.strawData = resources.loadData<StrawData>("Data/StrawData");
  cups.drinkParentTransform = &drinkParent;
  // The containers are paired with the button templates' own components; a template that isn't
  // found passes null.
  cups.SetLists(&cupContent, templateComponent<ElementCup>(kCupButtonTemplate), &strawContent,
                templateComponent<ElementStraw>(kStrawButtonTemplate));
  auto& toppings = create("ToppingController").addComponent<ToppingController>();
  toppings.SetList(&toppingContent, templateComponent<ElementTopping>(kToppingButtonTemplate));

  auto& control = create("GamePlayControl").addComponent<GamePlayControl>();
  control.ToppingSpawner = &toppingSpawner;
  control.CupSpawner = &cupSpawner;
  control.uiManager = &ui;
  control.drinkModeController = &drinkMode;
  control.listCup = ui.cupScroll;
  control.listStraw = strawContent.transform().parent();
  control.toppingController = &toppings;
  control.CupAndStrawController = &cups;
  control.checkWaterLevel = &sensor;
  control.canvas = &canvas;
  // This scene makes no button for the straw list, hence the null.
  control.SetButtons(&cupBtn, nullptr);
  control.leftWaterSpawner = left.spawner;
  control.rightWaterSpawner = right.spawner;
  // These have to be the pictures, not their holders: hiding a pipe goes through the parent, and a
  // holder has none.
  control.leftWaterPipe = left.visible;
  control.rightWaterPipe = right.visible;
  control.SetWhiteMaterial(liquidMaterial("White", engine::Color::white()));
}

}  // namespace content
