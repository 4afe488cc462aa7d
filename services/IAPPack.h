// One pack of the purchase catalogue: how it is sold (through the store, for a video, for in-game
// currency, for nothing), its store product, what it holds and how the shop shows it.
#pragma once

#include "engine/render/sprite.h"
#include "sdk/store.h"
#include "services/TypePackIAP.h"
#include "ui/GiftDatabase.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

enum class TypeBuy : int32_t { Inapp = 0, Diamod = 1, Video = 2, Coin = 3, Free = 4, Event = 5 };
enum class InAppStatus : int32_t { NotAvailable = 0, Owned = 1, NotOwned = 2 };

class IAPPack {
 public:
  static constexpr const char* SALE = "sale";  // last part of a sale product's id

  std::string namePack;
  TypePackIAP type = TypePackIAP::NoAds1;  // the catalogue is searched by it
  sdk::ProductType productType = sdk::ProductType::Consumable;
  TypeBuy typeBuy = TypeBuy::Inapp;
  std::string shortID;  // last part of the product id
  // Set to the controller's actBuySuccess when a purchase matches the pack; nothing runs it.
  std::function<void()> actClaimDone;
  std::map<Item, int32_t> itemsResult;
  std::string defaultPrice;  // shown while the store has no price
  int32_t price = 0;         // in in-game currency, for a pack not sold through the store
  std::string tittle;
  engine::SpritePtr icon;
  bool isSale = false;  // the pack also has a sale product, ProductID_Origin()
  std::string idSale;
  float percentSale = 0;  // shown only

  // "com.norvu.vondrake.<shortID>".
  std::string ProductID() const;
  // "com.norvu.vondrake.<shortID>.sale": the one id of the sale product, for registering it, its
  // price and matching its purchase.
  std::string ProductID_Origin() const;
  // Preference "Is_Buy_" + ProductID() is 1; a write is saved at once.
  bool IsBought() const;
  void SetIsBought(bool value);
  bool isNotInappPack() const { return typeBuy != TypeBuy::Inapp; }
  void SetActClaimDone(std::function<void()> value) { actClaimDone = std::move(value); }
  // The amount of that item in the pack; 0 when it holds none.
  int32_t GetAmount(Item itmName) const;
  void Claim(bool) {}
};
