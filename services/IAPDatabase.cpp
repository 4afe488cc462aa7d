/*
 * Turns the catalogue's JSON into two lists of packs and searches them by kind. Reading is
 * tolerant at three levels: a broken file gives an empty catalogue, a broken list an empty list,
 * and a broken entry is skipped while its neighbours are kept. Each problem is logged with its
 * place, and callers of FromJson get a database object in every case.
 */
#include "services/IAPDatabase.h"

#include "engine/log/log.h"
#include "engine/render/sprite_library.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>

namespace {

constexpr std::string_view kAsset = "IAPDatabase";

// With duplicate kinds the first entry wins. The pointer leads into the vector itself, so it holds
// only while the database lives and its list isn't changed.
IAPPack* FindIn(std::vector<IAPPack>& packs, TypePackIAP type) {
  auto it = std::find_if(packs.begin(), packs.end(), [type](const IAPPack& pack) { return pack.type == type; });
  return it == packs.end() ? nullptr : &*it;
}

// The match is exact, case included: "inapp" does not find "Inapp".
template <class Enum, size_t N>
std::optional<Enum> Named(const std::pair<const char*, Enum> (&names)[N], const std::string& text) {
  for (const auto& [name, value] : names)
    if (text == name) return value;
  return std::nullopt;
}

// The spellings are part of the file format: an entry that says "Diamond" instead of "Diamod" is
// left out.
constexpr std::pair<const char*, TypeBuy> kTypeBuys[] = {
    {"Inapp", TypeBuy::Inapp}, {"Diamod", TypeBuy::Diamod}, {"Video", TypeBuy::Video},
    {"Coin", TypeBuy::Coin},   {"Free", TypeBuy::Free},     {"Event", TypeBuy::Event},
};
constexpr std::pair<const char*, sdk::ProductType> kProductTypes[] = {
    {"Consumable", sdk::ProductType::Consumable},
    {"NonConsumable", sdk::ProductType::NonConsumable},
    {"Subscription", sdk::ProductType::Subscription},
};

// Tries each value from Star to Gem, so ItemName stays the one source of names. An item numbered
// outside that range can't be read from the catalogue until the bounds are moved.
std::optional<Item> ItemNamed(const std::string& name) {
  for (int32_t value = static_cast<int32_t>(Item::Star); value <= static_cast<int32_t>(Item::Gem); ++value)
    if (ItemName(static_cast<Item>(value)) == name) return static_cast<Item>(value);
  return std::nullopt;
}

// Reads one entry; a reason why it cannot be a pack otherwise.
std::optional<std::string> ReadPack(const nlohmann::json& entry, IAPPack& pack) {
  if (!entry.is_object()) return "it is not an object";
  // A missing member is fine and keeps what the target already holds; a member of another type,
  // null included, rejects the entry.
  auto text = [&](const char* key, std::string& into) -> bool {
    auto it = entry.find(key);
    if (it == entry.end()) return true;
    if (!it->is_string()) return false;
    into = it->get<std::string>();
    return true;
  };
  // Because of this preset a missing productType reads as Consumable. typeBuy has no preset, so
  // leaving it out rejects the entry.
  std::string type, typeBuy, productType = "Consumable", icon;
  if (!text("type", type) || !text("typeBuy", typeBuy) || !text("productType", productType) ||
      !text("namePack", pack.namePack) || !text("shortID", pack.shortID) || !text("defaultPrice", pack.defaultPrice) ||
      !text("tittle", pack.tittle) || !text("idSale", pack.idSale) || !text("icon", icon))
    return "a text member holds something else";
  const auto kind = TypePackIAPNamed(type);
  if (!kind) return "\"type\" names no pack kind";
  pack.type = *kind;
  const auto buy = Named(kTypeBuys, typeBuy);
  if (!buy) return "\"typeBuy\" is not one of Inapp, Diamod, Video, Coin, Free, Event";
  pack.typeBuy = *buy;
  const auto product = Named(kProductTypes, productType);
  if (!product) return "\"productType\" is not one of Consumable, NonConsumable, Subscription";
  pack.productType = *product;
  // The store ids are built from shortID, so a store pack can't do without it; packs paid
  // otherwise may omit it.
  if (pack.typeBuy == TypeBuy::Inapp && pack.shortID.empty()) return "a store pack needs \"shortID\"";
  if (auto it = entry.find("price"); it != entry.end()) {
    // A number written with a fraction is refused even when whole: 5 passes, 5.0 does not.
    if (!it->is_number_integer()) return "\"price\" is not a whole number";
    pack.price = it->get<int32_t>();
  }
  if (auto it = entry.find("isSale"); it != entry.end()) {
    if (!it->is_boolean()) return "\"isSale\" is not true or false";
    pack.isSale = it->get<bool>();
  }
  if (auto it = entry.find("percentSale"); it != entry.end()) {
    if (!it->is_number()) return "\"percentSale\" is not a number";
    pack.percentSale = it->get<float>();
  }
  if (auto it = entry.find("itemsResult"); it != entry.end()) {
    if (!it->is_object()) return "\"itemsResult\" is not an object of item: amount";
    for (const auto& [name, amount] : it->items()) {
      const auto item = ItemNamed(name);
      // One bad pair rejects the whole pack, not just that item, so a pack is never sold with part
      // of its contents: {"Gem": 1.5} leaves the entry out.
      if (!item || !amount.is_number_integer()) return "\"itemsResult\" holds \"" + name + "\", not an item: amount";
      pack.itemsResult[*item] = amount.get<int32_t>();
    }
  }
  // Looked up last, so a rejected entry never asks for its sprite.
  if (!icon.empty()) pack.icon = engine::SpriteLibrary::get(icon);
  return std::nullopt;
}

std::vector<IAPPack> ReadPacks(const nlohmann::json& root, const char* listKey) {
  std::vector<IAPPack> packs;
  auto list = root.find(listKey);
  // An absent list is allowed and gives no log line, unlike one of the wrong type.
  if (list == root.end()) return packs;
  if (!list->is_array()) {
    engine::log::error("{}: \"{}\" is not a list; it stays empty until the file is fixed", kAsset, listKey);
    return packs;
  }
  for (size_t i = 0; i < list->size(); ++i) {
    // A fresh pack for each entry keeps values from a half-read, rejected one out of the next. The
    // logged index counts from 0, so the third entry appears as 2.
    IAPPack pack;
    if (auto problem = ReadPack((*list)[i], pack))
      engine::log::error("{}: {} entry {} is left out: {}", kAsset, listKey, i, *problem);
    else
      packs.push_back(std::move(pack));
  }
  return packs;
}

}  // namespace

IAPPack* IAPDatabase::GetPack(TypePackIAP type) { return FindIn(lstPacksInapp, type); }

IAPPack* IAPDatabase::GetPackNotInapp(TypePackIAP type) { return FindIn(lstPacksNotInapp, type); }

IAPPack* IAPDatabase::GetPackAll(TypePackIAP type) {
  // A kind present in both lists resolves to its store pack.
  if (IAPPack* pack = GetPack(type)) return pack;
  return GetPackNotInapp(type);
}

std::shared_ptr<IAPDatabase> IAPDatabase::FromJson(std::string_view text) {
  auto database = std::make_shared<IAPDatabase>();
  // The last argument turns exceptions off: bad text gives a discarded value, tested below.
  const auto root = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    engine::log::error("{}: the file is not one JSON object; the catalogue stays empty until it is fixed", kAsset);
    return database;
  }
  database->lstPacksInapp = ReadPacks(root, "lstPacksInapp");
  database->lstPacksNotInapp = ReadPacks(root, "lstPacksNotInapp");
  return database;
}
