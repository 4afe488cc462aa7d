// The reward screens' templates: the cells "UI/Popups/RewardElement", "UI/Popups/RewardIAPElement"
// and "UI/Popups/RewardPackElement", and the popups "UI/Popups/PopupRewardBase",
// "UI/Popups/RewardIAPBox" and "UI/Popups/RewardCongratulationBox".
#pragma once

namespace content {

inline constexpr const char* kRewardElementTemplate = "UI/Popups/RewardElement";
inline constexpr const char* kRewardIAPElementTemplate = "UI/Popups/RewardIAPElement";
inline constexpr const char* kRewardPackElementTemplate = "UI/Popups/RewardPackElement";

// Registers the popups and, through registerRewardCellTemplates, their cells. Call once, before
// the first engine starts.
void registerRewardTemplates();
void registerRewardCellTemplates();

}  // namespace content
