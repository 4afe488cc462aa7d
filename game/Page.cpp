/*
 * Copies a thumbnail template into one of the page's three rows and sets the copy up for its
 * drink; an unset row gives null and no copy.
 */
#include "game/Page.h"

#include "engine/scene/engine.h"
#include "game/ElementObject.h"

ElementObject* Page::SpawnElement(const ElementData& elementData, const ElementObject& pref, int id) {
  engine::GameObject* row = id == 1   ? drinkElementHolder.get()
                            : id == 2 ? drinkElementHolder2.get()
                                      : drinkElementHolder3.get();
  if (!row) return nullptr;
  ElementObject& element = engine::instantiate(pref, row);
  element.InitDrink(elementData);
  return &element;
}
