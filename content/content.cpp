#include "content/content.h"

#include "content/scenes/scenes.h"

namespace content {

void registerContent() { registerScenes(); }

}  // namespace content
