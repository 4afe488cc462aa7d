#include "game/OverlayFade.h"

#include "engine/scene/engine.h"
#include "engine/scene/tweening.h"
#include "game/GameManager.h"

void FadeOverlayTo(float alpha, std::function<void()> done, bool realTime) {
  GameManager* manager = GameManager::Instance();
  FadeOverlay* overlay = manager ? manager->OverLayImage.get() : nullptr;
  if (!overlay) {
    if (done) done();
    return;
  }
  // The overlay lives for the whole run; the tween ends with it if it ever goes.
  engine::Tween fade = engine::tweenValue(
      *overlay, [overlay] { return overlay->Alpha(); }, alpha, kOverlayFadeSeconds,
      [overlay](float value) { overlay->SetAlpha(value); });
  fade.setRealTime(realTime);
  if (done) fade.onComplete(std::move(done));
}

void FadeToScene(const std::string& sceneName) {
  FadeOverlayTo(1, [sceneName] { engine::Engine::current().scenes().loadScene(sceneName); });
}
