// The drink game's catalogue assets, registered by resource path: "Data/ElementDataHandle" (the
// menu's drinks) and "Data/DrinkData", "Data/ToppingData", "Data/CupData", "Data/StrawData", each
// read from its JSON file under content/data/.
#pragma once

namespace content {

void registerCatalogues();

}  // namespace content
