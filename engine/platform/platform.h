// What the app starts with: the window (or the offscreen target of a headless run), the render
// system and, with a window, the event pump, all registered with the engine. Destroy it before the
// engine it was made for.
#pragma once

#include "engine/platform/event_pump.h"
#include "engine/render/render_system.h"
#include "engine/scene/engine.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

struct PlatformOptions {
  bool headless = false;          // true never opens a window; false falls back to headless without a display
  int width = 540, height = 960;  // pixels: the window's first size, or the headless target
  std::string title = "Vondrake";
};

class Platform {
 public:
  static std::unique_ptr<Platform> create(Engine& engine, const PlatformOptions& options);
  ~Platform();
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  // True when there is no window, asked for or not.
  bool headless() const { return render_->headless(); }
  // The last drawn frame as a PNG; false with a message when it cannot be written.
  bool screenshot(const std::filesystem::path& path, std::string* error) const {
    return render_->screenshot(path, error);
  }
  RenderSystem& renderSystem() { return *render_; }
  // Null in headless runs.
  EventPump* eventPump() { return pump_.get(); }

 private:
  explicit Platform(Engine& engine) : engine_(engine) {}

  Engine& engine_;
  std::unique_ptr<RenderSystem> render_;
  std::unique_ptr<EventPump> pump_;
};

}  // namespace engine
