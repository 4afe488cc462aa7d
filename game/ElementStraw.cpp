/*
 * Swaps the scene's straw for the one this button offers, once the interstitial request calls
 * back. The straw in use is remembered in CupAndStrawController, so the next swap knows which
 * object to remove.
 */
#include "game/ElementStraw.h"

#include "engine/scene/engine.h"
#include "engine/ui/image.h"
#include "game/AdRequests.h"
#include "game/CupAndStrawController.h"
#include "game/GamePlayControl.h"

void ElementStraw::InitStraw(const Straw& straw) {
  if (engine::Image* image = imgStraw_.get()) image->sprite = straw.demo;
  if (engine::GameObject* icon = iconAds_.get()) icon->setActive(straw.isAds);
  straw_ = straw.prefab;
}

void ElementStraw::Select() { RequestInterstitial(WhileAlive(this, &ElementStraw::ApplySelection), "select_straw"); }

void ElementStraw::ApplySelection() {
  GamePlayControl* control = GamePlayControl::instance.get();
  // Without a control the parent is null, but Spawn then returns before using it.
  Spawn(control ? control->CupSpawner.get() : nullptr);
  PlayClick();
}

void ElementStraw::Spawn(engine::GameObject* parent) {
  GamePlayControl* control = GamePlayControl::instance.get();
  ::CupAndStrawController* cups = control ? control->CupAndStrawController.get() : nullptr;
  engine::GameObject* original = straw_.Load();
  // Checked before anything is destroyed, so a template that does not load leaves the current
  // straw in place.
  if (!cups || !original) return;
  if (engine::GameObject* current = cups->currentStraw.get()) engine::destroy(*current);
  cups->currentStraw = &engine::instantiate(*original, parent);
}
