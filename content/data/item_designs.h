// How each cup and topping of the catalogues looks and measures, authored in their JSON entries
// beside the catalogue's own members, so a cup of a known shape or a topping of a known look is one
// entry of content/data/CupData.json or ToppingData.json:
//   {"id": "cup_1", "prefab": "Prefabs/Cups/Cup1", "isAds": false,
//    "shape": "Glass", "width": 263, "height": 350, "fillLine": 0.8}
//   {"prefab": "Prefabs/Toppings/Ice1", "isAds": false, "look": "Ice", "size": 48, "color": "#D1EDFF99"}
#pragma once

#include "content/art/cups.h"
#include "content/art/toppings.h"
#include "engine/math/math.h"

#include <string>
#include <string_view>
#include <vector>

namespace content {

struct CupDesign {
  std::string name;  // the template's name, the last part of its path: "Cup1"
  art::CupShape shape;
  int width, height;  // sprite pixels, 100 to a world unit
  float fillLine;     // where the level sensor's line crosses the cup: a fraction of its height from the bottom
};

struct ToppingDesign {
  std::string name;       // "Ice1"
  art::ToppingLook look;  // ice floats; every other look is a candy and sinks
  int size;               // sprite pixels, square, 100 to a world unit
  engine::Color color;    // "#RRGGBB" or "#RRGGBBAA"; an ice cube's tint
};

// The designs of a catalogue file's entries. An entry whose design is missing or out of range is
// logged as an error naming it and left out; the others load.
std::vector<CupDesign> readCupDesigns(std::string_view catalogueText);
std::vector<ToppingDesign> readToppingDesigns(std::string_view catalogueText);

}  // namespace content
