// The shop's pack pictures, drawn in code: no ads, a bundle of gems, a sale tag, a video, a pile of
// coins and a gift box. Each is a sprite named "Shop/<kind>" that the purchase catalogue's "icon"
// names; it is drawn on first use.
#pragma once

namespace content::art {

// Call once, before the catalogue is loaded.
void definePackIcons();

}  // namespace content::art
