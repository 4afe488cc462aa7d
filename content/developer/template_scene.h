// "Template": the developer page of the studio template's own pieces, which the drink game never
// opens. One button a box or effect, so each can be seen, scripted and tested like the game's
// screens; Escape closes the top box, or with none open goes back to "Home".
#pragma once

namespace content {

void registerTemplateScene();

}  // namespace content
