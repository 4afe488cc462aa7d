/*
 * Turns one table of items into the gift catalogue and the templates of its animated pictures. A
 * row with a motion gets a template registered under animPath, and the catalogue's gift names that
 * same path, so the two meet by string alone. The still gift and the animated one take their
 * picture from the same icon.
 */
#include "content/data/gifts.h"

#include "content/art/gift_icons.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "ui/GiftAnimation.h"
#include "ui/GiftDatabase.h"

#include <optional>
#include <string>

namespace content {
namespace {

struct GiftEntry {
  Item item;
  std::optional<GiftAnimation::Motion> motion;  // none: the item has no animated picture
};

// One row per item: an item left out gets no gift in the catalogue, while one with std::nullopt
// gets an icon alone, as Item::Find does.
constexpr GiftEntry kGifts[] = {
    {Item::Star, GiftAnimation::Motion::Turn},
    {Item::Bomb, GiftAnimation::Motion::Pulse},
    {Item::Find, std::nullopt},
    {Item::Pen, std::nullopt},
    {Item::FreePen, std::nullopt},
    {Item::FreeFind, std::nullopt},
    {Item::Eraser, std::nullopt},
    {Item::Gem, GiftAnimation::Motion::Pulse},
};

std::string animPath(Item item) { return "Prefabs/GiftAnims/" + ItemName(item); }

// The icon filling whatever holds it, moving by itself.
void buildGiftAnim(engine::GameObject& root, Item item, GiftAnimation::Motion motion) {
  root.addComponent<engine::RectTransform>().stretchToParent();
  auto& image = root.addComponent<engine::Image>();
  image.sprite = art::giftIcon(item);
  image.preserveAspect = true;
  // The picture is decoration, so presses are left to whatever holds it.
  image.raycastTarget = false;
  root.addComponent<GiftAnimation>().motion = motion;
}

}  // namespace

void registerGiftDatabase() {
  for (const GiftEntry& entry : kGifts)
    if (entry.motion)
      engine::Resources::registerTemplate(
          animPath(entry.item),
          [item = entry.item, motion = *entry.motion](engine::GameObject& root) { buildGiftAnim(root, item, motion); });
  engine::Resources::registerData<GiftDatabase>("Data/GiftDatabase", [] {
    auto database = std::make_shared<GiftDatabase>();
    for (const GiftEntry& entry : kGifts) {
      Gift gift;
      gift.giftSprite = art::giftIcon(entry.item);
      // Without a motion giftAnim keeps its default, since no template was registered for that
      // item.
      if (entry.motion) gift.giftAnim = {animPath(entry.item)};
      database->giftList.emplace(entry.item, std::move(gift));
    }
    return database;
  });
}

}  // namespace content
