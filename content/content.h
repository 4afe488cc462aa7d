// Everything an editor would have authored: scene recipes, templates and data, registered by path.
#pragma once

namespace content {

// Registers every scene and resource recipe; call once before the first engine starts.
void registerContent();

}  // namespace content
