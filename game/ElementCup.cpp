#include "game/ElementCup.h"

#include "engine/ui/image.h"

void ElementCup::InitTopping(const Cup& cup) {
  if (engine::Image* image = imgCup_.get()) image->sprite = cup.demo;
  if (engine::GameObject* icon = iconAds_.get()) icon->setActive(cup.isAds);
  isAds_ = cup.isAds;
  cup_ = cup.prefab;
  name_ = cup.prefab.Name();
}
