// The pack kinds of the games built on this template, numbered 0 to 80 by the template's order:
// no-ads packs, skin, branch and theme packs, starter, premium, bundle and weekend-sale packs, and
// the packs of a side game. A kind's name is what the purchase layer posts for packs not sold
// through the store.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class TypePackIAP : int32_t {
  NoAds1,
  NoAds2,
  NoAds3,
  NoAds4,
  NoAds5,
  Skin1,
  Skin2,
  Skin3,
  Skin4,
  Skin5,
  Skin6,
  Skin7,
  Skin8,
  Skin9,
  Skin10,
  Skin11,
  Skin12,
  Skin13,
  Skin14,
  Skin15,
  Skin16,
  Skin17,
  Skin18,
  Skin19,
  Skin20,
  Branch1,
  Branch2,
  Branch3,
  Branch4,
  Branch5,
  Branch6,
  Branch7,
  Branch8,
  Branch9,
  Branch10,
  Theme1,
  Theme2,
  Theme3,
  Theme4,
  Theme5,
  Theme6,
  Theme7,
  Theme8,
  Theme9,
  Theme10,
  Starter1,
  Starter2,
  Starter3,
  Starter4,
  Starter5,
  Premium1,
  Premium2,
  Premium3,
  Premium4,
  Premium5,
  Bundle1,
  Bundle2,
  Bundle3,
  Bundle4,
  Bundle5,
  Bundle6,
  Bundle7,
  Bundle8,
  Bundle9,
  Bundle10,
  WeekendSale1,
  WeekendSale2,
  WeekendSale3,
  WeekendSale4,
  WeekendSale5,
  WeekendSale6,
  SideGame1,
  SideGame2,
  SideGame3,
  SideGame4,
  SideGame5,
  SideGame6,
  SideGame7,
  SideGame8,
  SideGame9,
  SideGame10,
};

inline constexpr int32_t kTypePackIAPCount = 81;

// The member's name ("Bundle3"); a number outside the enum reads as its decimal text.
std::string TypePackIAPName(TypePackIAP type);
// The member of that name; none for a text that names no member.
std::optional<TypePackIAP> TypePackIAPNamed(std::string_view name);
