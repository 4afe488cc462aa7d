// Game time as components read it. The engine advances it once a frame; game code only reads it
// and sets the time scale (0 stops fixed steps, game-time waits and game-time tweens).
#pragma once

#include <cstdint>

namespace engine {

struct TimeState {
  float deltaTime = 0;           // scaled seconds of this frame (the fixed step inside fixedUpdate)
  float unscaledDeltaTime = 0;   // real seconds of this frame, capped at maximumDeltaTime
  float fixedDeltaTime = 0.02f;  // seconds of game time per physics step
  float maximumDeltaTime = 0.333f;
  float timeScale = 1;
  double time = 0;       // scaled seconds since start
  double fixedTime = 0;  // scaled seconds covered by fixed steps
  double unscaledTime = 0;
  double realtimeSinceStartup = 0;
  uint64_t frameCount = 0;
  int targetFrameRate = 60;
  bool inFixedStep = false;
};

// Read-only view for game code, backed by the current engine.
class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static float timeScale();
  static void setTimeScale(float scale);
  static double time();
  static double unscaledTime();
  static double realtimeSinceStartup();
  // Any thread: the running engine's real seconds since start at this moment, on the frames' clock:
  // those of the frame under way plus the real time since it began, at most its own length (a
  // headless frame lasts 1/60 s, however fast it runs). 0 before the first frame.
  static double realtimeOnAnyThread();
  static uint64_t frameCount();
  static int targetFrameRate();
  static void setTargetFrameRate(int framesPerSecond);
};

}  // namespace engine
