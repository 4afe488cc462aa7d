#include "content/data/catalogues.h"

#include "engine/scene/engine.h"
#include "game/ElementDataHandle.h"
#include "game/ItemCatalogues.h"

#include <string>

namespace content {
namespace {

// The catalogue read from content/data/<file>.json; an empty one when the file is missing (the
// resources log which) so the game carries on without that catalogue's items.
template <class Catalogue>
void registerCatalogue(const char* path, const char* file) {
  engine::Resources::registerData<Catalogue>(path, [file] {
    auto text = engine::Engine::current().resources().loadText(std::string("data/") + file);
    return text ? Catalogue::FromJson(*text) : std::make_shared<Catalogue>();
  });
}

}  // namespace

void registerCatalogues() {
  registerCatalogue<DrinkData>("Data/DrinkData", "DrinkData");
  registerCatalogue<ToppingData>("Data/ToppingData", "ToppingData");
  registerCatalogue<CupData>("Data/CupData", "CupData");
  registerCatalogue<StrawData>("Data/StrawData", "StrawData");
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
