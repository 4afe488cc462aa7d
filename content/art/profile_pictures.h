// The player's stand-in pictures: the round default avatar (a head and shoulders on the game's pink)
// and the default flag (a pink and white pennant with a star). Registered as the picture resources
// "avatar" and "flag" that the start-up services hand out while the player has none of their own.
#pragma once

#include "engine/render/sprite.h"

#include <memory>
#include <string>

namespace content::art {

std::shared_ptr<engine::Sprite> drawAvatar(const std::string& name, int size);
std::shared_ptr<engine::Sprite> drawFlag(const std::string& name, int width, int height);
// Registers "avatar" (256 pixels square) and "flag" (192 x 128 pixels); call before the first engine.
void registerProfilePictures();

}  // namespace content::art
