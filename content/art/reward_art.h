// The reward screens' decorations: the ray-burst aura that turns behind each reward and the
// four-pointed sparkle of the sparkle layer, in soft gold.
#pragma once

#include "engine/render/sprite.h"

#include <memory>
#include <string>

namespace content::art {

std::shared_ptr<engine::Sprite> drawRewardAura(const std::string& name, int size);
std::shared_ptr<engine::Sprite> drawSparkle(const std::string& name, int size);
// Drawn on first request and cached: "RewardAura" (256 pixels) and "RewardSparkle" (64 pixels).
engine::SpritePtr rewardAura();
engine::SpritePtr sparkle();

}  // namespace content::art
