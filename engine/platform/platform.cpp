#include "engine/platform/platform.h"

#include "engine/input/screen.h"

#include <SDL.h>

namespace engine {

std::unique_ptr<Platform> Platform::create(Engine& engine, const PlatformOptions& options) {
  std::unique_ptr<Platform> platform(new Platform(engine));
  if (!options.headless) {
    // Read when video and sensors start: the phone's back key reaches the game, a touch is not also
    // a mouse click, and the accelerometer stays a sensor rather than a joystick.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ACCELEROMETER_AS_JOYSTICK, "0");
  }
  platform->render_ = std::make_unique<RenderSystem>(RenderOptions{
      .headless = options.headless, .width = options.width, .height = options.height, .title = options.title});
  if (!platform->render_->headless()) {
    platform->pump_ = std::make_unique<EventPump>(engine, *platform->render_);
    engine.addSystem(*platform->pump_);
    Screen::setUrlOpener([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
  }
  engine.addSystem(*platform->render_);
  return platform;
}

Platform::~Platform() {
  if (pump_) {
    Screen::setUrlOpener(nullptr);
    engine_.removeSystem(*pump_);
  }
  engine_.removeSystem(*render_);
}

}  // namespace engine
