// Feeds arbitrary text to the catalogue readers (the item catalogues and the choosable drinks,
// checked against catalogues read from the same text). They must never crash, and what they keep
// must be sound: every item names its template, every drink has a unique id within the drinks.
#include "game/ElementDataHandle.h"
#include "game/ItemCatalogues.h"
#include "tests/fuzz/quiet_log.h"

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

namespace {

void check(bool holds) {
  if (!holds) std::abort();
}

template <class List>
void checkItems(const List& items) {
  for (const auto& item : items) check(!item.prefab.Empty());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return QuietLog(); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto drinks = DrinkData::FromJson(text);
  const auto cups = CupData::FromJson(text);
  checkItems(drinks->drinks);
  checkItems(cups->cups);
  checkItems(ToppingData::FromJson(text)->toppings);
  checkItems(StrawData::FromJson(text)->straws);
  for (const CupData* cupList : {static_cast<const CupData*>(cups.get()), static_cast<const CupData*>(nullptr)}) {
    const auto handle = ElementDataHandle::FromJson(text, cupList, drinks.get());
    check(handle != nullptr);
    std::set<std::string> ids;
    for (const ElementData& element : handle->elements) {
      check(ids.insert(element.ElementId).second);
      const int number = std::atoi(element.ElementId.c_str());
      check(number >= 1 && static_cast<size_t>(number) <= drinks->drinks.size());
      check(element.demo != nullptr);
    }
  }
  return 0;
}
