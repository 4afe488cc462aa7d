/*
 * Turns the JSON text of the four item catalogues into vectors of records. The FromJson functions
 * share one path: ReadItems fetches the named list, ReadItem checks and fills the common members
 * of an entry, and an extra step adds what a single kind needs, which only cups use. Kept items
 * stay in file order, but a rejected entry closes its gap, so an item's position can differ from
 * its index in the file.
 */
#include "game/ItemCatalogues.h"

#include "game/CatalogueJson.h"

#include <limits>

namespace {

// The members every item shares: its template path (required) and its lock flag.
template <class Item>
bool ReadItem(const nlohmann::json& entry, size_t index, std::string_view asset, std::string_view kind, Item& item) {
  if (!entry.is_object()) {
    engine::log::error("{}: entry {} is not an object; the {} is left out", asset, index, kind);
    return false;
  }
  auto prefab = catalogue_json::OptionalText(entry, "prefab");
  if (!prefab || prefab->empty()) {
    engine::log::error("{}: entry {} needs \"prefab\", the resource path of its template; the {} is left out", asset,
                       index, kind);
    return false;
  }
  auto isAds = catalogue_json::OptionalBool(entry, "isAds");
  if (!isAds) {
    engine::log::error("{}: entry {} (\"{}\") has an \"isAds\" that is not true or false; the {} is left out", asset,
                       index, *prefab, kind);
    return false;
  }
  // Written only after both members have passed, so a rejected entry leaves item untouched.
  item.prefab.path = *prefab;
  item.isAds = *isAds;
  return true;
}

// The order in the condition matters: extra runs only after ReadItem has succeeded, so it may rely
// on item.prefab.path, as the cup step does in its error text. A list that cannot be read gives an
// empty vector.
template <class Item, class Extra>
std::vector<Item> ReadItems(std::string_view text, std::string_view asset, const char* listKey, std::string_view kind,
                            Extra extra) {
  std::vector<Item> items;
  auto list = catalogue_json::ReadList(text, asset, listKey);
  if (!list) return items;
  for (size_t i = 0; i < list->size(); ++i) {
    Item item;
    if (ReadItem((*list)[i], i, asset, kind, item) && extra((*list)[i], i, item)) items.push_back(std::move(item));
  }
  return items;
}

constexpr auto kNoExtra = [](const nlohmann::json&, size_t, auto&) { return true; };

}  // namespace

int ExtractNumberFromFileName(std::string_view fileName) {
  size_t i = 0;
  while (i < fileName.size() && (fileName[i] < '0' || fileName[i] > '9')) ++i;
  // Wider than the result, so one more digit cannot overflow before the range test. For "cup40b7"
  // the value goes 4, 40 and stops at the 'b'.
  int64_t value = 0;
  for (; i < fileName.size() && fileName[i] >= '0' && fileName[i] <= '9'; ++i) {
    value = value * 10 + (fileName[i] - '0');
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  }
  return static_cast<int>(value);
}

// The leading :: picks the free function; without it the member would call itself without end.
int DrinkData::ExtractNumberFromFileName(std::string_view fileName) { return ::ExtractNumberFromFileName(fileName); }
int StrawData::ExtractNumberFromFileName(std::string_view fileName) { return ::ExtractNumberFromFileName(fileName); }

std::shared_ptr<DrinkData> DrinkData::FromJson(std::string_view text) {
  auto data = std::make_shared<DrinkData>();
  data->drinks = ReadItems<Drink>(text, "DrinkData", "drinks", "drink", kNoExtra);
  return data;
}

std::shared_ptr<ToppingData> ToppingData::FromJson(std::string_view text) {
  auto data = std::make_shared<ToppingData>();
  data->toppings = ReadItems<Topping>(text, "ToppingData", "toppings", "topping", kNoExtra);
  return data;
}

std::shared_ptr<CupData> CupData::FromJson(std::string_view text) {
  auto data = std::make_shared<CupData>();
  data->cups = ReadItems<Cup>(text, "CupData", "cups", "cup", [](const nlohmann::json& entry, size_t i, Cup& cup) {
    auto id = catalogue_json::OptionalText(entry, "id");
    if (!id) {
      engine::log::error("CupData: entry {} (\"{}\") has an \"id\" that is not a text; the cup is left out", i,
                         cup.prefab.path);
      return false;
    }
    cup.id = *id;
    return true;
  });
  return data;
}

std::shared_ptr<StrawData> StrawData::FromJson(std::string_view text) {
  auto data = std::make_shared<StrawData>();
  data->straws = ReadItems<Straw>(text, "StrawData", "straws", "straw", kNoExtra);
  return data;
}
