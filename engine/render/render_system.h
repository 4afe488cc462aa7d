// Draws each frame: the world as every enabled camera sees it (sprites by sorting layer and order,
// the liquid as one surface), then the screen passes (the UI) over it, then shows it. It owns the
// window, or in headless runs an offscreen software target, and keeps engine::Screen at the size of
// the game view: a 9:16 rectangle letterboxed inside the window.
#pragma once

#include "engine/math/math.h"
#include "engine/render/painter.h"
#include "engine/scene/engine.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace engine {

struct RenderOptions {
  bool headless = true;            // false opens a window, or falls back to headless when none can open
  int width = 540, height = 960;   // pixels: the offscreen target, or the window's first size
  bool resizable = true;           // window only
  std::string title = "Vondrake";  // window only
  std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::string boldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  // Headless only: threads besides the caller's that draw the world in bands of rows; -1 takes one
  // per spare core, up to three. The picture is the same for any number.
  int drawThreads = -1;
};

// The window size to open for a requested size on a display whose usable area (without task bars)
// is usableWidth x usableHeight: the request when it fits with room for a title bar, else scaled
// down, keeping its shape, until it does. Pixels.
struct WindowSize {
  int width = 0, height = 0;
  bool operator==(const WindowSize&) const = default;
};
WindowSize fitWindowToDisplay(WindowSize requested, int usableWidth, int usableHeight);

class RenderSystem final : public EngineSystem {
 public:
  explicit RenderSystem(const RenderOptions& options = {});
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  // True without a window, whether asked for or because no display could open.
  bool headless() const;

  // Draws the frame and shows it in the window.
  void render() override;

  // Runs after the world is drawn, in rising order (equal orders in the order added), with the clip
  // reset before each. Returns an id for removeScreenPass.
  using ScreenPass = std::function<void(Painter&)>;
  int addScreenPass(int order, ScreenPass pass);
  void removeScreenPass(int id);
  // The painter the passes get; draws only while render() runs.
  Painter& painter();

  // The last drawn frame as a PNG (parent folders made as needed). False with a message otherwise.
  bool screenshot(const std::filesystem::path& path, std::string* error) const;

  // Game-view size in pixels (what Screen reports).
  Vec2 viewSize() const;
  // Window size in window coordinates; the view size when headless.
  Vec2 windowSize() const;
  // A point in window coordinates to game-view pixels (top-left origin; outside the view when in a bar).
  Vec2 windowToView(Vec2 windowPoint) const;
  // The window changed size: re-fits the game view and updates Screen.
  void windowResized();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
