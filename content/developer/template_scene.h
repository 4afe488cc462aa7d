// "Template": the developer page of the studio template's own pieces, which the drink game never
// opens. Under the title, one button a box, effect or template scene, in three columns; standing on
// the banner, the components section, a slot for each group of components at work (the topic
// panels, the selection markers, a drink item, the level-type sheet, the sound components and
// DisableMe). The whole page keeps clear of the screen's unsafe top strip (SafeAreaTop). Escape
// closes the top box, or with none open goes back to "Home".
#pragma once

namespace content {

void registerTemplateScene();

}  // namespace content
