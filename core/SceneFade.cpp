/*
 * Runs a scene change as a coroutine on a temporary object that carries both the overlay and the
 * SceneFade driving it. Run waits for one Fade, switches scenes, waits for the reverse Fade and
 * then destroys that object.
 */
#include "core/SceneFade.h"

#include "engine/log/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/time.h"

#include <algorithm>

void SceneFade::LoadScene(std::string sceneName, engine::Color color, float speedMultiplier) {
  engine::GameObject& holder = engine::Engine::current().createObject("SceneFade");
  engine::dontDestroyOnLoad(holder);
  FadeOverlay& overlay = holder.addComponent<FadeOverlay>();
  overlay.color = color.withAlpha(0);
  SceneFade& fade = holder.addComponent<SceneFade>();
  fade.overlay_ = &overlay;
  // With the 1.2 passed by GameController each half lasts 0.5 / 1.2, about 0.42 seconds. The 0.01
  // floor prevents a division by zero and caps a half at 50 seconds.
  fade.startRoutine(fade.Run(std::move(sceneName), kFadeSeconds / std::max(speedMultiplier, 0.01f)));
}

engine::Routine SceneFade::Fade(float from, float to, float seconds) {
  for (float t = 0; t < seconds; t += engine::Time::unscaledDeltaTime()) {
    if (FadeOverlay* overlay = overlay_.get()) overlay->SetAlpha(engine::lerp(from, to, t / seconds));
    co_await engine::nextFrame();
  }
  // The loop ends before t / seconds reaches 1, so the exact end value is set here.
  if (FadeOverlay* overlay = overlay_.get()) overlay->SetAlpha(to);
}

engine::Routine SceneFade::Run(std::string sceneName, float seconds) {
  co_await engine::waitFor(startRoutine(Fade(0, 1, seconds)));
  auto& scenes = engine::Engine::current().scenes();
  if (engine::SceneManager::hasScene(sceneName)) {
    const int before = scenes.activeScene().handle;
    scenes.loadScene(sceneName);
    co_await engine::waitUntil([before] { return engine::Engine::current().scenes().activeScene().handle != before; });
  } else {
    engine::log::error("No scene \"{}\" to fade to; staying in \"{}\"", sceneName, scenes.activeSceneName());
  }
  co_await engine::waitFor(startRoutine(Fade(1, 0, seconds)));
  engine::destroy(gameObject());
}
