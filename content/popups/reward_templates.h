// The reward screens' templates: the cells "UI/Popups/RewardElement", "UI/Popups/RewardIAPElement"
// and "UI/Popups/RewardPackElement".
#pragma once

namespace content {

inline constexpr const char* kRewardElementTemplate = "UI/Popups/RewardElement";
inline constexpr const char* kRewardIAPElementTemplate = "UI/Popups/RewardIAPElement";
inline constexpr const char* kRewardPackElementTemplate = "UI/Popups/RewardPackElement";

// Call once, before the first engine starts.
void registerRewardCellTemplates();

}  // namespace content
