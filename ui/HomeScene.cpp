/*
 * Connects the two home buttons to their handlers; the PVE click goes on to the hub, which does
 * the scene change, and without a hub it only logs an error.
 */
#include "ui/HomeScene.h"

#include "core/GameController.h"
#include "core/SceneName.h"
#include "engine/log/log.h"

namespace {

// The listener keeps a Ref instead of the bare pointer, so a click that comes after the script is
// destroyed does nothing.
std::function<void()> WhileAlive(HomeScene* scene, void (HomeScene::*handler)()) {
  return [self = engine::Ref<HomeScene>(scene), handler] {
    if (HomeScene* alive = self.get()) (alive->*handler)();
  };
}

}  // namespace

void HomeScene::Init() {
  if (engine::Button* button = playPVEBtn.get())
    button->onClick.addListener(WhileAlive(this, &HomeScene::OnClickPlayPVE));
  if (engine::Button* button = playPVPBtn.get())
    button->onClick.addListener(WhileAlive(this, &HomeScene::OnClickPlayPVP));
}

void HomeScene::OnClickPlayPVE() {
  GameController* hub = GameController::Instance.get();
  if (!hub) {
    engine::log::error("The PVE button cannot open \"{}\": no hub is loaded; start from the first scene",
                       SceneName::GAME_PLAY);
    return;
  }
  hub->LoadScene(SceneName::GAME_PLAY);
}
