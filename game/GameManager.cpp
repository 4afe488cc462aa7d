/*
 * Finds the game's manager and fills the working lists that the menu and gameplay read. awake
 * loads the drink menu, and start clones it and the three item catalogues, so SetCatalogues has to
 * run before start. The getters hand out the shared records themselves, so a change made through a
 * returned pointer, such as an unlock, shows in later lookups.
 */
#include "game/GameManager.h"

#include "engine/input/screen.h"
#include "engine/log/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/time.h"

#include <algorithm>

namespace {

// With two items of the same template name the earlier one is returned. The entries are
// dereferenced unchecked, so the list must hold no null pointers.
template <class Item>
std::shared_ptr<Item> FirstNamed(const std::vector<std::shared_ptr<Item>>& items, std::string_view name) {
  auto it = std::find_if(items.begin(), items.end(), [&](const auto& item) { return item->prefab.Name() == name; });
  return it == items.end() ? nullptr : *it;
}

// Clears the target first, so a repeated call replaces the copies instead of adding to them.
template <class Item, class Copy>
void CopyAll(const std::vector<Item>& from, std::vector<std::shared_ptr<Copy>>& to) {
  to.clear();
  to.reserve(from.size());
  for (const Item& item : from) to.push_back(item.Clone());
}

}  // namespace

GameManager* GameManager::Instance() {
  if (GameManager* cached = instance_.get()) return cached;
  if (!engine::Engine::exists()) return nullptr;
  GameManager* found = engine::findFirstObjectOfType<GameManager>();
  // A failed search stores null, which simply makes the next call search again.
  instance_ = found;
  return found;
}

void GameManager::SetCatalogues(std::shared_ptr<const DrinkData> drinks, std::shared_ptr<const ToppingData> toppings,
                                std::shared_ptr<const CupData> cups) {
  drinkData_ = std::move(drinks);
  toppingData_ = std::move(toppings);
  cupData_ = std::move(cups);
}

void GameManager::ReferenceAll() {
  elementDataHandle_ = engine::Engine::current().resources().loadData<ElementDataHandle>("Data/ElementDataHandle");
  engine::Screen::lockPortrait(true);
}

void GameManager::start() {
  // A missing part of the scene leaves only its own list empty, so the rest of the game still runs.
  if (MusicManager* music = musicManager.get())
    music->Init();
  else
    engine::log::error("GameManager on \"{}\" has no sound manager; the game plays without sound", name());
  // Logs which list stays empty; start goes on with the others.
  auto missing = [this](const char* what) {
    engine::log::error("GameManager on \"{}\" has no {} catalogue; the game offers none until the scene sets it",
                       name(), what);
  };
  if (elementDataHandle_)
    CopyAll(elementDataHandle_->elements, ElementDatas);
  else
    missing("drink menu");
  if (toppingData_)
    CopyAll(toppingData_->toppings, ToppingDatas);
  else
    missing("topping");
  if (drinkData_)
    CopyAll(drinkData_->drinks, DrinkDatas);
  else
    missing("ready-made drink");
  if (cupData_)
    CopyAll(cupData_->cups, CupDatas);
  else
    missing("cup");
}

// Stops at the first value of 0 or less: 0.01 s left minus a frame of 0.016 s rests at -0.006,
// which canSpawnToppingAndCup accepts.
void GameManager::update() {
  // Real time, so the cooldown also runs down while an ad holds the game's time scale at 0.
  if (TimeCooldownSpawnTopping > 0) TimeCooldownSpawnTopping -= engine::Time::unscaledDeltaTime();
}

std::shared_ptr<Cup> GameManager::GetCup(std::string_view name) const { return FirstNamed(CupDatas, name); }

std::shared_ptr<Topping> GameManager::GetTopping(std::string_view name) const { return FirstNamed(ToppingDatas, name); }

// The id is compared as text, so "1" and "01" are different keys.
std::shared_ptr<ElementData> GameManager::GetElementData(std::string_view elementId) const {
  auto it = std::find_if(ElementDatas.begin(), ElementDatas.end(),
                         [&](const auto& element) { return element->ElementId == elementId; });
  return it == ElementDatas.end() ? nullptr : *it;
}
