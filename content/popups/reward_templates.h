// The paths of the reward cells' templates: the reward popups clone them, and the tests fill them.
#pragma once

namespace content {

inline constexpr const char* kRewardElementTemplate = "UI/Popups/RewardElement";
inline constexpr const char* kRewardIAPElementTemplate = "UI/Popups/RewardIAPElement";
inline constexpr const char* kRewardPackElementTemplate = "UI/Popups/RewardPackElement";

}  // namespace content
