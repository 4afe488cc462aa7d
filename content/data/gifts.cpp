/*
 * Registers the recipe for the gift database, which draws a white-edged disc for each item in a
 * colour table and files it under that item.
 */
#include "content/data/gifts.h"

#include "engine/render/sprite_library.h"
#include "engine/scene/resources.h"
#include "ui/GiftDatabase.h"

#include <utility>

namespace content {

void registerGiftDatabase() {
  engine::Resources::registerData<GiftDatabase>("Data/GiftDatabase", [] {
    // Colours are 0xRRGGBB. An item without a row here gets no gift in the list.
    static constexpr std::pair<Item, unsigned> kIcons[] = {
        {Item::Star, 0xFFD23F},    {Item::Bomb, 0x3A3A48},     {Item::Find, 0x4DA3FF},   {Item::Pen, 0xFF7A59},
        {Item::FreePen, 0xFFA98F}, {Item::FreeFind, 0x9CCBFF}, {Item::Eraser, 0xF28DB2}, {Item::Gem, 0x3FD6A0},
    };
    auto database = std::make_shared<GiftDatabase>();
    for (const auto& [item, rgb] : kIcons) {
      Gift gift;
      gift.giftSprite = engine::SpriteLibrary::circle(
          "Gift" + ItemName(item),
          {.diameter = 96, .fill = engine::Color::fromRgb(rgb), .outline = engine::Color::white(), .outlineWidth = 4});
      // Moved, as each pass makes a fresh gift.
      database->giftList.emplace(item, std::move(gift));
    }
    return database;
  });
}

}  // namespace content
