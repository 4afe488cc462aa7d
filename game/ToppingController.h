// The gameplay scene's topping list: one button per catalogue topping, in catalogue order.
#pragma once

#include "engine/scene/component.h"

class ElementTopping;

class ToppingController : public engine::Behaviour<ToppingController> {
 public:
  // One button per topping of GameManager::ToppingDatas under the list; no shuffle. A topping whose
  // template does not load gets no button (logged).
  void InitTopping();

  // The list's container and button template, set by the scene.
  void SetList(engine::Ref<engine::GameObject> container, engine::Ref<ElementTopping> button) {
    content_ = container;
    elementTopping_ = button;
  }

  void visitRefs(engine::RefVisitor& v) override {
    v(content_);
    v(elementTopping_);
  }

 private:
  engine::Ref<engine::GameObject> content_;
  engine::Ref<ElementTopping> elementTopping_;
};
