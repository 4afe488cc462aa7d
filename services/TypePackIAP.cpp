/*
 * Turns a pack kind into its name and back from one table of words and counts. The reverse lookup
 * builds each member's name in turn and compares, so both directions follow the table's order.
 */
#include "services/TypePackIAP.h"

#include <array>

namespace {

// Each family is a word and a count; members are numbered in this order.
struct Family {
  const char* word;
  int32_t count;
};
constexpr std::array<Family, 9> kFamilies{{
    {"NoAds", 5},
    {"Skin", 20},
    {"Branch", 10},
    {"Theme", 10},
    {"Starter", 5},
    {"Premium", 5},
    {"Bundle", 10},
    {"WeekendSale", 6},
    {"SideGame", 10},
}};

constexpr int32_t familyTotal() {
  int32_t total = 0;
  for (const Family& family : kFamilies) total += family.count;
  return total;
}
// The sum alone would miss a reordering of families; their order must match the enum's by hand.
static_assert(familyTotal() == kTypePackIAPCount, "the families must cover every member of TypePackIAP");
static_assert(static_cast<int32_t>(TypePackIAP::SideGame10) == kTypePackIAPCount - 1);

}  // namespace

std::string TypePackIAPName(TypePackIAP type) {
  int32_t value = static_cast<int32_t>(type);
  if (value >= 0)
    for (const Family& family : kFamilies) {
      // Bundle3 is 57: the six families before it take off 55, leaving 2, hence "Bundle" and 3.
      if (value < family.count) return family.word + std::to_string(value + 1);
      value -= family.count;
    }
  // Reads type again because the loop has used value up: 81 would have come down to 0.
  return std::to_string(static_cast<int32_t>(type));
}

std::optional<TypePackIAP> TypePackIAPNamed(std::string_view name) {
  for (int32_t value = 0; value < kTypePackIAPCount; ++value)
    if (TypePackIAPName(static_cast<TypePackIAP>(value)) == name) return static_cast<TypePackIAP>(value);
  return std::nullopt;
}
