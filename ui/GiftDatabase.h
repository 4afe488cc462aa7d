// The template's reward vocabulary: the items a reward screen or fly effect shows, why a reward was
// given, and the catalogue that gives each item its icon and animated picture.
#pragma once

#include "engine/render/sprite.h"
#include "game/TemplateRef.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

enum class Item : int32_t { Star = 0, Bomb = 1, Find = 2, Pen = 3, FreePen = 4, FreeFind = 5, Eraser = 6, Gem = 7 };

enum class Reason : int32_t {
  none = 0,
  play_with_item = 1,
  watch_video_claim_item_main_home = 2,
  daily_login = 3,
  lucky_spin = 4,
  unlock_skin_in_special_gift = 5,
  reward_accumulate = 6,
};

enum class RewardType : int32_t { Bird = 0, Branch = 1, Theme = 2, Item = 3 };

// The member's name ("Gem"); a number outside the enum reads as its decimal text.
std::string ItemName(Item item);

class Gift {
 public:
  virtual ~Gift() = default;

  engine::SpritePtr giftSprite;  // the item's icon
  TemplateRef giftAnim;          // the item's animated picture; may be empty

  virtual engine::SpritePtr getGiftSprite() const { return giftSprite; }
  virtual const TemplateRef& getGiftAnim() const { return giftAnim; }
};

// One line of a reward popup. When set, icon and rewardAnim replace the catalogue's pictures.
struct GiftRewardShow {
  Item type = Item::Star;
  int32_t amount = 0;
  engine::SpritePtr icon;
  TemplateRef rewardAnim;
};

struct RewardRandom {
  int32_t id = 0;
  Item typeItem = Item::Star;
  int32_t amount = 0;
  int32_t weight = 0;  // relative weight; nothing reads it

  RewardRandom() = default;
  RewardRandom(Item item, int32_t amountValue, int32_t weightValue)
      : typeItem(item), amount(amountValue), weight(weightValue) {}

  // The item and amount, without pictures.
  GiftRewardShow GetReward() const { return {.type = typeItem, .amount = amount}; }
};

class GiftDatabase {
 public:
  std::map<Item, Gift> giftList;

  // An item without an entry is no error: false (and no entry), or no picture.
  bool GetGift(Item giftType, const Gift*& gift) const;
  engine::SpritePtr GetIconItem(Item giftType) const;
  // Null when the item has no entry or its entry no animation.
  const TemplateRef* GetAnimItem(Item giftType) const;
  void Claim(Item, int32_t, Reason) {}
};
