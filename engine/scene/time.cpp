/*
 * Answers the static time queries from the current engine's TimeState, and keeps one mutex-guarded
 * clock apart from the engine for readers on other threads. publishFrameStart stores a frame's
 * start and length there; realtimeOnAnyThread adds the real time passed since.
 */
#include "engine/scene/time.h"

#include "engine/scene/engine.h"
#include "engine/scene/internal/frame_clock.h"

#include <algorithm>
#include <chrono>
#include <mutex>

namespace engine {
namespace {

struct FrameClock {
  std::mutex mutex;
  double realtime = 0;
  double frameSeconds = 0;
  std::chrono::steady_clock::time_point began = std::chrono::steady_clock::now();
};

FrameClock& frameClock() {
  static FrameClock clock;
  return clock;
}

}  // namespace

void detail::publishFrameStart(double realtime, double frameSeconds) {
  FrameClock& clock = frameClock();
  const auto now = std::chrono::steady_clock::now();
  std::lock_guard lock(clock.mutex);
  clock.realtime = realtime;
  clock.frameSeconds = frameSeconds;
  clock.began = now;
}

double Time::realtimeOnAnyThread() {
  FrameClock& clock = frameClock();
  const auto now = std::chrono::steady_clock::now();
  std::lock_guard lock(clock.mutex);
  const double since = std::chrono::duration<double>(now - clock.began).count();
  // A publish between reading now and taking the lock can make since negative, hence the lower
  // bound. With realtime 2.0 and frameSeconds 0.5, a read 0.8 s into the frame gives 2.5.
  return clock.realtime + std::clamp(since, 0.0, clock.frameSeconds);
}

// Inside a fixed step this and time() both switch to the fixed values, so a step's length and its
// clock agree.
float Time::deltaTime() {
  const TimeState& t = Engine::current().time();
  return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() { return Engine::current().time().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return Engine::current().time().fixedDeltaTime; }
float Time::timeScale() { return Engine::current().time().timeScale; }
void Time::setTimeScale(float scale) { Engine::current().time().timeScale = std::max(scale, 0.f); }
double Time::time() {
  const TimeState& t = Engine::current().time();
  return t.inFixedStep ? t.fixedTime : t.time;
}
double Time::unscaledTime() { return Engine::current().time().unscaledTime; }
double Time::realtimeSinceStartup() { return Engine::current().time().realtimeSinceStartup; }
uint64_t Time::frameCount() { return Engine::current().time().frameCount; }
int Time::targetFrameRate() { return Engine::current().time().targetFrameRate; }
void Time::setTargetFrameRate(int framesPerSecond) { Engine::current().time().targetFrameRate = framesPerSecond; }

}  // namespace engine
