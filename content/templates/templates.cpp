/*
 * Sets up the layer names, then has each template file register its own kind with the engine's
 * resources.
 */
#include "content/templates/templates.h"

#include "content/gameplay/gameplay_layout.h"
#include "content/templates/template_parts.h"

namespace content {

void registerGameplayTemplates() {
  gameplay::nameLayers();
  registerDropTemplate();
  registerCupTemplates();
  registerToppingTemplates();
  registerDrinkTemplates();
  registerButtonTemplates();
}

}  // namespace content
