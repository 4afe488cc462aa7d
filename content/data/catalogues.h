// The drink game's catalogue assets, registered by resource path: "Data/ElementDataHandle" (the
// menu's drinks) and "Data/DrinkData", "Data/ToppingData", "Data/CupData", "Data/StrawData", each
// read from its JSON file under content/data/, and the template's purchase catalogue
// "Data/IAPDatabase" with its pack pictures.
#pragma once

namespace content {

void registerCatalogues();

}  // namespace content
