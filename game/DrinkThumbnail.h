// Menu thumbnails painted from a drink's two liquid colours: a tumbler silhouette on a clear
// background, the first colour at the bottom blending into the second above it.
#pragma once

#include "engine/render/sprite.h"
#include "game/Color32.h"

#include <string>

// size: width and height in pixels (at least 16).
engine::SpritePtr MakeDrinkThumbnail(Color32 bottom, Color32 top, std::string name, int size = 128);
