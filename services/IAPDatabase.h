// The purchase catalogue ("Data/IAPDatabase"): the packs sold through the store and those paid with
// a video, in-game currency or nothing. Read from JSON of the form
//   {"lstPacksInapp": [{"type": "NoAds1", "typeBuy": "Inapp", "productType": "NonConsumable",
//     "shortID": "no_ads", "defaultPrice": "$2.99", "itemsResult": {"Gem": 100}, ...}, ...],
//    "lstPacksNotInapp": [...]}
// with every IAPPack field under its own name and "icon" naming a sprite. A malformed entry is
// logged, naming it, and left out.
#pragma once

#include "services/IAPPack.h"

#include <memory>
#include <string_view>
#include <vector>

class IAPDatabase {
 public:
  std::vector<IAPPack> lstPacksInapp;
  std::vector<IAPPack> lstPacksNotInapp;

  // The first pack of that kind in the store list, or null.
  IAPPack* GetPack(TypePackIAP type);
  // The same in the list of packs not sold through the store.
  IAPPack* GetPackNotInapp(TypePackIAP type);
  // GetPack, else GetPackNotInapp.
  IAPPack* GetPackAll(TypePackIAP type);

  static std::shared_ptr<IAPDatabase> FromJson(std::string_view text);
};
