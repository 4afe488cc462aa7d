/*
 * Fills the gameplay scene from the catalogues. InitCup and InitStraw copy a button template once
 * per entry and let the copy set itself up; SpawnStartCup places the real cup and, in Buffet, goes
 * on to the ready-made drink. Every step checks its scene references and logs what is absent, so a
 * failed step leaves the others working.
 */
#include "game/CupAndStrawController.h"

#include "engine/log/log.h"
#include "engine/math/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "game/ElementCup.h"
#include "game/ElementStraw.h"
#include "game/GameManager.h"
#include "game/GamePlayControl.h"
#include "game/WaterSpawner.h"

#include <charconv>
#include <string>

namespace {

// Every renderer under the ready-made drink's child gets its own copy of the pipe's material.
void PaintLiquid(engine::GameObject& part, const engine::MaterialPtr& material) {
  // The copy is taken at this moment, so a later change of the pipe's colour does not reach the
  // drink.
  for (engine::SpriteRenderer* renderer : part.getComponentsInChildren<engine::SpriteRenderer>(true))
    renderer->setMaterial(material ? std::make_shared<engine::Material>(*material) : nullptr);
}

}  // namespace

void CupAndStrawController::InitCup() {
  GameManager* manager = GameManager::Instance();
  engine::GameObject* list = content_.get();
  if (!manager || !list || !eleCup_) {
    engine::log::error(
        "CupAndStrawController on \"{}\" lacks the game manager, the cup list or its button; "
        "no cup buttons are made",
        name());
    return;
  }
  // The buttons show thumbnails: a cup's template, with its full-size picture, is only built when
  // that cup is first placed.
  for (const std::shared_ptr<Cup>& cup : manager->CupDatas) {
    // Checks the reference without loading the template, which keeps building the list cheap.
    if (!cup->prefab.Exists()) {
      engine::log::error("The cup \"{}\" names no cup template (\"{}\"); it gets no button", cup->id, cup->prefab.path);
      continue;
    }
    ElementCup& button = engine::instantiate(*eleCup_, list);
    button.InitTopping(*cup);
  }
  // Walks positions, not buttons. With A B C, moving A to the end gives B C A; position 1 is then
  // C, so B gets no turn of its own, while A may be moved again.
  for (int i = 0; i < list->transform().childCount(); ++i) {
    engine::GameObject* button = list->transform().child(i);
    button->transform().setSiblingIndex(engine::Random::range(0, list->transform().childCount()));
  }
}

void CupAndStrawController::SpawnStartCup(const std::shared_ptr<Cup>& cup) {
  GamePlayControl* control = GamePlayControl::instance.get();
  engine::GameObject* spawner = control ? control->CupSpawner.get() : nullptr;
  engine::GameObject* original = cup ? cup->prefab.Load() : nullptr;
  if (!original || !spawner) {
    engine::log::error("No start cup is placed: {}", !cup        ? "the chosen drink names no cup of the catalogue"
                                                     : !original ? "the cup's template does not load"
                                                                 : "the scene has no cup spawner");
  } else {
    // currentCup has to point at the copy, because ElementCup destroys whatever it refers to when
    // another cup is chosen.
    currentCup = &engine::instantiate(*original, spawner);
  }
  const GameManager* manager = GameManager::Instance();
  // Runs even when no cup was placed; the drink does not depend on it.
  if (manager && manager->playMode == PlayMode::Buffet) SpawnReadyMadeDrink();
}

void CupAndStrawController::SpawnReadyMadeDrink() {
  // Dereferenced without a check: the caller has already made sure that the manager exists.
  const GameManager& manager = *GameManager::Instance();
  const GamePlayControl* control = GamePlayControl::instance.get();
  const std::string id = manager.selectedElementData ? manager.selectedElementData->ElementId : std::string();
  int number = 0;
  const auto [end, failure] = std::from_chars(id.data(), id.data() + id.size(), number);
  // The whole id must be a number: "7" passes, "7a" stops before the end and fails. No chosen
  // drink gives an empty id, which fails too. The range test keeps the index below inside
  // DrinkDatas.
  if (failure != std::errc() || end != id.data() + id.size() || number < 1 ||
      number > static_cast<int>(manager.DrinkDatas.size())) {
    engine::log::error(
        "The drink \"{}\" has no ready-made drink (its id is not a number from 1 to {}); "
        "Buffet goes on without one",
        id, manager.DrinkDatas.size());
    return;
  }
  // Ids count from 1 and the list from 0, so id "3" takes entry 2. The reference is stored before
  // loading, so DrinkPrefab names this drink even if placing it fails.
  drinkPrefab_ = manager.DrinkDatas[static_cast<size_t>(number - 1)]->prefab;
  engine::GameObject* original = drinkPrefab_.Load();
  engine::GameObject* parent = drinkParentTransform.get();
  if (!original || !parent || !control) {
    engine::log::error("The ready-made drink \"{}\" is not placed: {}", drinkPrefab_.path,
                       !original ? "its template does not load" : "the scene has no place for it");
    return;
  }
  engine::GameObject& drink = engine::instantiate(*original, parent->transform().position(), 0, parent);
  // Children 1 and 2 are painted below, so at least three must exist; reordering the template's
  // children would colour the wrong parts.
  if (drink.transform().childCount() < 3) {
    engine::log::error(
        "The ready-made drink \"{}\" has no left and right liquid (second and third child); "
        "it keeps its own colours",
        drinkPrefab_.path);
    return;
  }
  const WaterSpawner* left = control->leftWaterSpawner.get();
  const WaterSpawner* right = control->rightWaterSpawner.get();
  if (left) PaintLiquid(*drink.transform().child(1), left->dropMaterial);
  if (right) PaintLiquid(*drink.transform().child(2), right->dropMaterial);
}

void CupAndStrawController::InitStraw() {
  engine::GameObject* list = contentStraw_.get();
  if (!strawData || !list || !eleStraw_) {
    engine::log::error(
        "CupAndStrawController on \"{}\" lacks the straw catalogue, list or button; no straw "
        "buttons are made",
        name());
    return;
  }
  for (const Straw& straw : strawData->straws) {
    ElementStraw& button = engine::instantiate(*eleStraw_, list);
    button.InitStraw(straw);
  }
}
