// Device input as game code reads it: keys and the accelerometer. The platform layer, the desktop's
// virtual phone or a headless script feed it; reads see a stable state for the whole frame.
#pragma once

#include "engine/math/math.h"

#include <vector>

namespace engine {

enum class Key { Escape, Left, Right, Up, Down, F, R, Space, A, L };

// One finger or the mouse. Positions in game-view pixels (the letterboxed 9:16 area), origin at the top left.
struct Pointer {
  int id = 0;
  Vec2 position;
  bool down = false;               // touching now
  bool pressedThisFrame = false;   // went down during this frame
  bool releasedThisFrame = false;  // went up during this frame
};

class Input {
 public:
  // Held now / went down during this frame. Escape is also the phone's back key.
  static bool getKey(Key key);
  static bool getKeyDown(Key key);
  // In units of g on the device axes; an upright phone reads (0, -1, 0).
  static Vec3 acceleration();
  // Every pointer that is down, or went up during this frame.
  static const std::vector<Pointer>& pointers();

  // Feeding, from the platform layer or a script. Presses show from the next frame start.
  static void pressKey(Key key);
  static void releaseKey(Key key);
  static void setAcceleration(Vec3 acceleration);
  static void pointerDown(int id, Vec2 position);
  static void pointerMove(int id, Vec2 position);
  static void pointerUp(int id, Vec2 position);
  // The engine calls this once at the start of every frame.
  static void beginFrame();
  static void reset();
};

}  // namespace engine
