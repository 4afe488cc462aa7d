/*
 * Each catalogue entry whose template loads gets its own copy of the button template, placed under
 * the list and handed that entry. Nothing here clears the list, so a second call adds a second set
 * of buttons.
 */
#include "game/ToppingController.h"

#include "engine/log/log.h"
#include "engine/scene/engine.h"
#include "game/ElementTopping.h"
#include "game/GameManager.h"

void ToppingController::InitTopping() {
  GameManager* manager = GameManager::Instance();
  engine::GameObject* list = content_.get();
  if (!manager || !list || !elementTopping_) {
    engine::log::error(
        "ToppingController on \"{}\" lacks the game manager, the topping list or its button; "
        "no topping buttons are made",
        name());
    return;
  }
  for (const std::shared_ptr<Topping>& topping : manager->ToppingDatas) {
    // The load comes before the copy is made, so a failed entry leaves no blank button behind.
    if (!topping->prefab.Load()) {
      engine::log::error("The topping \"{}\" has no template; it gets no button", topping->prefab.path);
      continue;
    }
    ElementTopping& button = engine::instantiate(*elementTopping_, list);
    button.InitTopping(*topping);
  }
}
