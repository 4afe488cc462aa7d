// A drink of the old menu: its two drop anchors and its toppings, found among its own children
// (the first child holds the toppings, the second and third are the drops).
#pragma once

#include "engine/scene/component.h"

#include <vector>

class DrinkItem : public engine::Behaviour<DrinkItem> {
 public:
  engine::Ref<engine::GameObject> Drop1;
  engine::Ref<engine::GameObject> Drop2;
  std::vector<engine::Ref<engine::GameObject>> toppings;

  // Fills the fields from the object's children: Drop1 the second child, Drop2 the third, the
  // toppings every child of the first. With fewer than three children the missing fields stay
  // empty and a line says so.
  void Init();

  void visitRefs(engine::RefVisitor& v) override {
    v(Drop1);
    v(Drop2);
    v(toppings);
  }
};
