/*
 * Sorts an object's children into drops and toppings purely by their position, so reordering them
 * changes what each field refers to.
 */
#include "game/DrinkItem.h"

#include "engine/log/log.h"

void DrinkItem::Init() {
  // Without this, a second Init would list the toppings twice.
  toppings.clear();
  const engine::Transform& self = transform();
  const int children = self.childCount();
  Drop1 = children > 1 ? self.child(1) : nullptr;
  Drop2 = children > 2 ? self.child(2) : nullptr;
  if (children > 0)
    for (engine::GameObject* topping : self.child(0)->transform().children()) toppings.emplace_back(topping);
  if (children < 3)
    engine::log::error(
        "DrinkItem '{}' has {} of its 3 children (toppings holder, Drop1, Drop2); the missing fields stay empty "
        "until those children are added",
        name(), children);
}
