/*
 * Resolves items to names and pictures; the icon and animation lookups both go through GetGift, so
 * an item without an entry gives null in each.
 */
#include "ui/GiftDatabase.h"

#include <string>

std::string ItemName(Item item) {
  switch (item) {
    case Item::Star: return "Star";
    case Item::Bomb: return "Bomb";
    case Item::Find: return "Find";
    case Item::Pen: return "Pen";
    case Item::FreePen: return "FreePen";
    case Item::FreeFind: return "FreeFind";
    case Item::Eraser: return "Eraser";
    case Item::Gem: return "Gem";
  }
  // The switch has no default, so a number outside the enum, such as 99, ends here as "99".
  return std::to_string(static_cast<int32_t>(item));
}

bool GiftDatabase::GetGift(Item giftType, const Gift*& gift) const {
  auto it = giftList.find(giftType);
  // Points into giftList, so it holds only while that entry exists.
  gift = it == giftList.end() ? nullptr : &it->second;
  return gift != nullptr;
}

engine::SpritePtr GiftDatabase::GetIconItem(Item giftType) const {
  const Gift* gift = nullptr;
  return GetGift(giftType, gift) ? gift->getGiftSprite() : nullptr;
}

const TemplateRef* GiftDatabase::GetAnimItem(Item giftType) const {
  const Gift* gift = nullptr;
  if (!GetGift(giftType, gift) || gift->getGiftAnim().Empty()) return nullptr;
  return &gift->getGiftAnim();
}
