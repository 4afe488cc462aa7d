// Rewards to show in the developer scene's reward popups: `count` lines cycling through every item,
// with amounts 5, 10, 15, ...
#pragma once

#include "ui/GiftDatabase.h"

#include <vector>

namespace content {

inline std::vector<GiftRewardShow> SampleRewards(int count) {
  constexpr Item kItems[] = {Item::Star, Item::Find, Item::Pen,     Item::Eraser,
                             Item::Gem,  Item::Bomb, Item::FreePen, Item::FreeFind};
  std::vector<GiftRewardShow> rewards;
  for (int i = 0; i < count; ++i)
    rewards.push_back({.type = kItems[static_cast<size_t>(i) % std::size(kItems)], .amount = 5 * (i + 1)});
  return rewards;
}

}  // namespace content
