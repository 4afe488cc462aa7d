// The UI's part of the frame: runs the layout groups, sends pointer presses, releases, clicks and
// drags to the controls under them (several pointers at once), and draws every canvas in order.
#pragma once

#include "engine/math/math.h"
#include "engine/render/painter.h"
#include "engine/scene/engine.h"
#include "engine/ui/affine.h"

#include <map>
#include <optional>
#include <vector>

namespace engine {

class Canvas;
class Graphic;

// Order, bottom to top: camera canvases (by sorting layer, sorting order, then farther plane
// distance first), then overlay canvases (by sorting layer and order); ties by hierarchy order.
// Inside a canvas later siblings draw over earlier ones and children over their parent. Hits take
// the topmost graphic with raycastTarget, skipping inactive objects, disabled graphics, anything
// under a CanvasGroup that does not block raycasts, and what a scroll view clips away.
//
// A pointer belongs to the control it went down on until it goes up. Sliding off a held button
// keeps it held: it releases when the pointer goes up, and clicks only if the pointer is over it
// again by then. A drag handler above the pressed control (a scroll view) takes the pointer over
// once it moves dragThreshold: the control is released then, with no click.
class UiSystem : public EngineSystem {
 public:
  // Register it with engine.addSystem, and remove it with removeSystem before it goes.
  explicit UiSystem(Engine& engine) : engine_(engine) {}

  // Layout, then this frame's pointer events. Hits use the layout as the frame started.
  void beginFrame() override;
  // Every canvas, bottom to top; the screen pass calls it after the world is drawn.
  void draw(Painter& painter);
  // Runs the layout groups under every canvas now (also done by beginFrame and draw).
  void layout();
  // The object of the topmost graphic that takes a hit at a window pixel, or null. Uses the
  // current layout, without running the layout groups.
  GameObject* raycast(Vec2 windowPixels) const;

  // Reference units (of the default 1080x1920 scaling) a pointer moves before a drag starts.
  float dragThreshold = 24;

 private:
  struct Item {
    Graphic* graphic = nullptr;
    Affine2 toWindow;  // the graphic's local units to window pixels
    Rect rect;         // local units
    float alpha = 1;
    Color tint = Color::white();
    std::optional<Rect> clip;  // window pixels
    bool takesHits = true;
  };
  struct Held {
    Ref<Component> press;  // empty once released (taken over by a drag, the control went away)
    Ref<Component> drag;
    Vec2 pressPosition, lastPosition;  // window pixels
    bool dragging = false;
  };
  struct Walk;
  struct Collection;

  std::vector<Canvas*> canvasesInOrder() const;
  std::vector<Item> collect(bool forDrawing) const;
  // A control tints its target graphic only when that lies on the control's object or below it.
  void collectUnder(GameObject& object, const Walk& walk, bool isStart, Collection& out) const;
  GameObject* hitAmong(const std::vector<Item>& items, Vec2 windowPixels) const;

  void press(int id, Vec2 position);
  void move(int id, Vec2 position);
  void release(int id, Vec2 position);
  void cancel(int id);
  void letGoOfVanishedTargets();

  Engine& engine_;
  std::map<int, Held> held_;  // by pointer id
  std::vector<Item> hits_;    // during beginFrame: the items as the frame started
};

}  // namespace engine
