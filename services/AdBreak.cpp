#include "services/AdBreak.h"

#include "core/PathPrefabs.h"
#include "engine/log/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/time.h"

AdBreak* AdBreak::Setup() {
  if (!instance) {
    engine::Engine& engine = engine::Engine::current();
    engine::GameObject* original = engine.resources().loadTemplate(PathPrefabs::POPUP_DELAY_INTER);
    if (!original) return nullptr;
    engine::GameObject& copy = engine.instantiate(*original);
    copy.setActive(false);
    engine.dontDestroyOnLoad(copy);
    instance = copy.getComponent<AdBreak>();
    if (!instance) engine::log::error("The template \"{}\" has no AdBreak at its root", PathPrefabs::POPUP_DELAY_INTER);
  }
  return instance.get();
}

void AdBreak::Show(std::function<void()> step) {
  gameObject().setActive(true);
  actionShowAds = std::move(step);
  timer = 0;
  isCoolDownShowAds = true;
}

void AdBreak::Close() { gameObject().setActive(false); }

void AdBreak::update() {
  if (!isCoolDownShowAds) return;
  timer += engine::Time::deltaTime();
  if (timer < 1) return;
  isCoolDownShowAds = false;
  Close();
  if (actionShowAds) actionShowAds();
}
