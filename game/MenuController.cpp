/*
 * Wires the menu's buttons and fills the choice popup with pages of drinks. On start, each button
 * that exists gets its action through one shared wrapper, then the pages are built from the game
 * manager's list. The chosen play mode is stored in the game manager rather than here.
 */
#include "game/MenuController.h"

#include "engine/scene/engine.h"
#include "engine/ui/button.h"
#include "game/AdRequests.h"
#include "game/ElementObject.h"
#include "game/GameManager.h"
#include "game/OverlayFade.h"
#include "game/Page.h"
#include "game/Setting.h"

#include <algorithm>

int MenuController::elementCount() const {
  const GameManager* manager = GameManager::Instance();
  return manager ? static_cast<int>(manager->ElementDatas.size()) : 0;
}

void MenuController::ShowChoice(bool shown) {
  if (engine::GameObject* popup = parts_.choicePopUp.get()) popup->setActive(shown);
}

void MenuController::start() {
  FadeOverlayTo(0);
  auto bind = [this](engine::Ref<engine::Button>& button, std::function<void()> action) {
    if (engine::Button* b = button.get())
      b->onClick.addListener([self = engine::Ref<MenuController>(this), action = std::move(action)] {
        // The actions capture a plain this, so the check has to come before they run: a click that
        // arrives after the menu is gone does nothing.
        if (!self) return;
        action();
        PlayClick();
      });
  };
  auto mode = [this](PlayMode playMode) {
    return [this, playMode] {
      ShowChoice(true);
      if (GameManager* manager = GameManager::Instance()) manager->playMode = playMode;
    };
  };
  bind(parts_.playBtn, mode(PlayMode::Play));
  bind(parts_.buffetBtn, mode(PlayMode::Buffet));
  bind(parts_.drinkBtn, mode(PlayMode::Drink));
  bind(parts_.settingBtn, [this] {
    if (Setting* setting = parts_.setting.get()) setting->OpenPopUp();
  });
  bind(parts_.noAdsBtn, [] {});
  bind(parts_.backBtn, [this] { ShowChoice(false); });
  InitChoicePopUp();
}

// Builds nothing unless the manager, the holder and both templates are present. Pages are only
// added, so a second call would append another full set.
void MenuController::InitChoicePopUp() {
  GameManager* manager = GameManager::Instance();
  engine::GameObject* holder = parts_.pageHolder.get();
  const Page* pagePrefab = parts_.pagePrefab.get();
  const ElementObject* elementPrefab = parts_.elementPrefab.get();
  if (!manager || !holder || !pagePrefab || !elementPrefab) return;
  const int n = elementCount();
  // Rounds up: 20 drinks give (20 + 8) / 9 = 3 pages, the last holding 20 - 18 = 2; no drinks give
  // no page.
  const int pages = (n + elementPerPages - 1) / elementPerPages;
  for (int p = 0; p < pages; ++p) {
    Page& page = engine::instantiate(*pagePrefab, holder);
    const int onPage = std::min(elementPerPages, n - elementPerPages * p);
    // Rows count from 1: j = 0 to 2 goes to row 1, 3 to 5 to row 2, 6 to 8 to row 3.
    for (int j = 0; j < onPage; ++j)
      page.SpawnElement(*manager->ElementDatas[static_cast<size_t>(elementPerPages * p + j)], *elementPrefab,
                        j / kElementsPerRow + 1);
  }
}
