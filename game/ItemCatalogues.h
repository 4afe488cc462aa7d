// The item catalogues as data assets ("Data/DrinkData", "Data/ToppingData", "Data/CupData",
// "Data/StrawData"), read from JSON files of the form {"cups": [{"id": "...", "prefab": "Prefabs/Cups/Cup1",
// "isAds": false}, ...]}. A malformed file or entry is logged as an error naming it and left out;
// the game carries on with the entries that are sound.
#pragma once

#include "game/ItemRecords.h"

#include <memory>
#include <string_view>
#include <vector>

struct DrinkData {
  std::vector<Drink> drinks;

  static std::shared_ptr<DrinkData> FromJson(std::string_view text);
  static int ExtractNumberFromFileName(std::string_view fileName);
};

struct ToppingData {
  std::vector<Topping> toppings;

  static std::shared_ptr<ToppingData> FromJson(std::string_view text);
};

struct CupData {
  std::vector<Cup> cups;

  static std::shared_ptr<CupData> FromJson(std::string_view text);
};

struct StrawData {
  std::vector<Straw> straws;

  static std::shared_ptr<StrawData> FromJson(std::string_view text);
  static int ExtractNumberFromFileName(std::string_view fileName);
};

// The first run of decimal digits in fileName as a number ("thumb12_3" gives 12, "007" gives 7); 0 when
// the name has no digit; a run too long for a 32-bit integer gives its largest value, so it sorts last.
int ExtractNumberFromFileName(std::string_view fileName);
