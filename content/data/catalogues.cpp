#include "content/data/catalogues.h"

#include "content/art/pack_icons.h"
#include "content/templates/templates.h"
#include "engine/scene/engine.h"
#include "game/ElementDataHandle.h"
#include "game/ItemCatalogues.h"
#include "services/IAPDatabase.h"

#include <string>
#include <vector>

namespace content {
namespace {

// The catalogue read from content/data/<file>.json; an empty one when the file is missing (the
// resources log which) so the game carries on without that catalogue's items.
// `keep` leaves out the items the game could not build (their designs were reported when the
// templates were registered).
template <class Catalogue, class Keep>
void registerCatalogue(const char* path, const char* file, Keep keep) {
  engine::Resources::registerData<Catalogue>(path, [file, keep] {
    auto text = engine::Resources::loadText(std::string("data/") + file);
    auto catalogue = text ? Catalogue::FromJson(*text) : std::make_shared<Catalogue>();
    keep(*catalogue);
    return catalogue;
  });
}

constexpr auto kKeepAll = [](auto&) {};

template <class Item, class Find>
void keepDesigned(std::vector<Item>& items, Find find) {
  std::erase_if(items, [&](const Item& item) { return !find(item.prefab.Name()); });
}

}  // namespace

void registerCatalogues() {
  registerCatalogue<DrinkData>("Data/DrinkData", "DrinkData", kKeepAll);
  registerCatalogue<ToppingData>("Data/ToppingData", "ToppingData",
                                 [](ToppingData& data) { keepDesigned(data.toppings, findToppingDesign); });
  registerCatalogue<CupData>("Data/CupData", "CupData", [](CupData& data) { keepDesigned(data.cups, findCupDesign); });
  registerCatalogue<StrawData>("Data/StrawData", "StrawData", kKeepAll);
  art::definePackIcons();
  registerCatalogue<IAPDatabase>("Data/IAPDatabase", "IAPDatabase", kKeepAll);
  // The drinks are checked against the cups and ready-made drinks the scenes use.
  engine::Resources::registerData<ElementDataHandle>("Data/ElementDataHandle", [] {
    auto& resources = engine::Engine::current().resources();
    auto text = resources.loadText("data/ElementDataHandle");
    if (!text) return std::make_shared<ElementDataHandle>();
    auto cups = resources.loadData<CupData>("Data/CupData");
    auto drinks = resources.loadData<DrinkData>("Data/DrinkData");
    return ElementDataHandle::FromJson(*text, cups.get(), drinks.get());
  });
}

}  // namespace content
