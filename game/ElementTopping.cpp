/*
 * Drops this button's topping into the scene after the fitting ad request calls back. InitTopping
 * copies the picture, lock flag and template from a record; a tap then leads to ApplySelection or
 * UnlockAndApply, which both place the topping through Spawn. The lock lives in two places, the
 * button and GameManager's record, and an unlock clears both.
 */
#include "game/ElementTopping.h"

#include "core/Haptics.h"
#include "engine/math/random.h"
#include "engine/scene/engine.h"
#include "engine/ui/image.h"
#include "game/AdRequests.h"
#include "game/GameManager.h"
#include "game/GamePlayControl.h"
#include "game/TextNoAds.h"

void ElementTopping::InitTopping(const Topping& topping) {
  if (engine::Image* image = imgTopping_.get()) image->sprite = topping.demo;
  if (engine::GameObject* icon = iconAds_.get()) icon->setActive(topping.isAds);
  isAds_ = topping.isAds;
  toping_ = topping.prefab;
  name_ = topping.prefab.Name();
}

void ElementTopping::SelectTopping() {
  if (!isAds_) {
    RequestInterstitial(WhileAlive(this, &ElementTopping::ApplySelection), "select_topping");
    return;
  }
  if (!TakeRewardedTap()) return;
  RequestVideoReward(WhileAlive(this, &ElementTopping::UnlockAndApply),
                     WhileAlive(this, &ElementTopping::ShowNoVideoText), "select_topping");
}

void ElementTopping::ApplySelection() {
  Spawn();
  PlayClick();
}

void ElementTopping::UnlockAndApply() {
  Spawn();
  PlayClick();
  if (engine::GameObject* icon = iconAds_.get()) icon->setActive(false);
  // The record belongs to the manager's list and outlives this button, so the unlock is not lost
  // with it.
  if (GameManager* manager = GameManager::Instance())
    if (auto record = manager->GetTopping(name_)) record->isAds = false;
  isAds_ = false;
}

void ElementTopping::Spawn() {
  Haptics::Vibrate();
  GamePlayControl* control = GamePlayControl::instance.get();
  engine::GameObject* spawner = control ? control->ToppingSpawner.get() : nullptr;
  engine::GameObject* original = toping_.Load();
  if (!spawner || !original) return;
  // The template itself is moved before the copy is made, so the copy starts out in its random
  // place.
  engine::Transform& placement = original->transform();
  // The offset is local to the spawner, so the scale that GamePlayControl::Init gives the spawner
  // also scales this spread.
  placement.setLocalPosition({engine::Random::range(-1.f, 1.f), engine::Random::range(-1.f, 1.f), 0});
  placement.setLocalRotation(engine::Random::range(0.f, 360.f));
  engine::instantiate(*original, spawner);
}

void ElementTopping::ShowNoVideoText() {
  GamePlayControl* control = GamePlayControl::instance.get();
  if (engine::GameObject* canvas = control ? control->canvas.get() : nullptr) TextNoAds::SpawnIn(*canvas);
}
