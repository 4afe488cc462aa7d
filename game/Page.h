// One page of the menu's choice popup: three rows of thumbnails, top to bottom.
#pragma once

#include "engine/scene/component.h"

struct ElementData;
class ElementObject;

class Page : public engine::Behaviour<Page> {
 public:
  engine::Ref<engine::GameObject> drinkElementHolder;   // row 1, the top
  engine::Ref<engine::GameObject> drinkElementHolder2;  // row 2
  engine::Ref<engine::GameObject> drinkElementHolder3;  // row 3

  // A copy of the thumbnail template at the end of row `id` (1, 2, anything else the third), set
  // up for the drink.
  ElementObject* SpawnElement(const ElementData& elementData, const ElementObject& pref, int id);

  void visitRefs(engine::RefVisitor& v) override {
    v(drinkElementHolder);
    v(drinkElementHolder2);
    v(drinkElementHolder3);
  }
};
