// The gift catalogue "Data/GiftDatabase": every item's icon, and for the star, the gem and the bomb
// an animated picture too: templates under "Prefabs/GiftAnims/" of the icon turning or pulsing.
#pragma once

namespace content {

// Registers the catalogue and the animation templates; call once, before the first engine starts.
void registerGiftDatabase();

}  // namespace content
