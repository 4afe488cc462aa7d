// The gift catalogue "Data/GiftDatabase": one round icon per item, in the item's own colour. No item
// has an animated picture yet.
#pragma once

namespace content {

void registerGiftDatabase();

}  // namespace content
