// Menu thumbnails painted from a drink's two liquid colours: a tumbler silhouette on a clear
// background, the first colour at the bottom blending into the second above it.
#pragma once

#include "engine/render/sprite.h"
#include "game/Color32.h"

#include <span>
#include <string>
#include <vector>

// size: width and height in pixels (at least 16).
engine::SpritePtr MakeDrinkThumbnail(Color32 bottom, Color32 top, std::string name, int size = 128);

struct DrinkThumbnailOrder {
  Color32 bottom, top;
  std::string name;
};

// One thumbnail per order, in the same order and with the same pixels as MakeDrinkThumbnail, painted
// on a few threads at once: a whole catalogue's worth is mostly fresh memory being touched.
std::vector<engine::SpritePtr> MakeDrinkThumbnails(std::span<const DrinkThumbnailOrder> orders, int size = 128);
