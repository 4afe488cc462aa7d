/*
 * Handles a tap on a cup button. A free cup is applied through an interstitial request, a locked
 * one through a rewarded video that also unlocks it. Both paths end in ApplySelection, which
 * resets play before swapping the cup.
 */
#include "game/ElementCup.h"

#include "core/Haptics.h"
#include "engine/scene/engine.h"
#include "engine/ui/image.h"
#include "game/AdRequests.h"
#include "game/CupAndStrawController.h"
#include "game/GameManager.h"
#include "game/GamePlayControl.h"
#include "game/TextNoAds.h"

void ElementCup::InitTopping(const Cup& cup) {
  if (engine::Image* image = imgCup_.get()) image->sprite = cup.demo;
  if (engine::GameObject* icon = iconAds_.get()) icon->setActive(cup.isAds);
  isAds_ = cup.isAds;
  cup_ = cup.prefab;
  name_ = cup.prefab.Name();
}

void ElementCup::Select() {
  if (!isAds_) {
    RequestInterstitial(WhileAlive(this, &ElementCup::ApplySelection), "select_cup");
    return;
  }
  if (!TakeRewardedTap()) return;
  RequestVideoReward(WhileAlive(this, &ElementCup::UnlockAndApply), WhileAlive(this, &ElementCup::ShowNoVideoText),
                     "select_cup");
}

void ElementCup::ApplySelection() {
  GamePlayControl* control = GamePlayControl::instance.get();
  if (control) control->ResetAllPlay();
  Spawn();
  PlayClick();
  if (control) control->AddBaseMaterial();
}

void ElementCup::UnlockAndApply() {
  ApplySelection();
  // The lock is lifted on this button and in the catalogue record, so a button built later from
  // that record starts unlocked.
  if (engine::GameObject* icon = iconAds_.get()) icon->setActive(false);
  isAds_ = false;
  if (GameManager* manager = GameManager::Instance())
    if (auto record = manager->GetCup(name_)) record->isAds = false;
}

void ElementCup::Spawn() {
  Haptics::Vibrate();
  GamePlayControl* control = GamePlayControl::instance.get();
  ::CupAndStrawController* cups = control ? control->CupAndStrawController.get() : nullptr;
  engine::GameObject* original = cup_.Load();
  // Checked before the old cup is destroyed, so a template that fails to load leaves the current
  // cup in place.
  if (!cups || !original) return;
  if (engine::GameObject* current = cups->currentCup.get()) engine::destroy(*current);
  cups->currentCup = &engine::instantiate(*original, control->CupSpawner.get());
}

void ElementCup::ShowNoVideoText() {
  GamePlayControl* control = GamePlayControl::instance.get();
  if (engine::GameObject* canvas = control ? control->canvas.get() : nullptr) TextNoAds::SpawnIn(*canvas);
}
