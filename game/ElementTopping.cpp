#include "game/ElementTopping.h"

#include "engine/ui/image.h"

void ElementTopping::InitTopping(const Topping& topping) {
  if (engine::Image* image = imgTopping_.get()) image->sprite = topping.demo;
  if (engine::GameObject* icon = iconAds_.get()) icon->setActive(topping.isAds);
  isAds_ = topping.isAds;
  toping_ = topping.prefab;
  name_ = topping.prefab.Name();
}
