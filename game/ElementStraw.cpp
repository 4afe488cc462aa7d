#include "game/ElementStraw.h"

#include "engine/ui/image.h"

void ElementStraw::InitStraw(const Straw& straw) {
  if (engine::Image* image = imgStraw_.get()) image->sprite = straw.demo;
  if (engine::GameObject* icon = iconAds_.get()) icon->setActive(straw.isAds);
  straw_ = straw.prefab;
}
