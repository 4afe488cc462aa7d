// What a UI component implements to receive pointer events from the UI system. The system sends
// each pointer's press to the nearest press handler at or above the hit graphic, and its drag to the
// nearest drag handler there (they may differ: a button on a scrolling page).
#pragma once

#include "engine/math/math.h"

namespace engine {

struct PointerEvent {
  int pointerId = 0;
  Vec2 position;       // window pixels, origin top left
  Vec2 pressPosition;  // where this pointer went down
  Vec2 delta;          // window pixels moved since the last event of this pointer
  // pointerUp only: the pointer went up over the control it pressed, and no drag took it over.
  bool click = false;
};

class PointerHandler {
 public:
  virtual bool acceptsPress() const { return false; }
  virtual bool acceptsDrag() const { return false; }
  // A drag handler that also took the press gets the drag from the first move, with no threshold.
  virtual void pointerDown(const PointerEvent&) {}
  // Once for every pointerDown, when the pointer goes up or leaves the handler (a drag elsewhere
  // took it over, the control was hidden or made non-interactable).
  virtual void pointerUp(const PointerEvent&) {}
  virtual void beginDrag(const PointerEvent&) {}
  virtual void drag(const PointerEvent&) {}
  virtual void endDrag(const PointerEvent&) {}

 protected:
  ~PointerHandler() = default;
};

}  // namespace engine
