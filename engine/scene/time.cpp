/*
 * Forwards each call to the time state of the current engine, so no value is kept here and an
 * engine must be current. Inside a fixed step, the scaled delta and time switch to their fixed
 * counterparts, so the same component code works in both phases.
 */
#include "engine/scene/time.h"

#include "engine/scene/engine.h"

#include <algorithm>

namespace engine {

float Time::deltaTime() {
  const TimeState& t = Engine::current().time();
  return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() { return Engine::current().time().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return Engine::current().time().fixedDeltaTime; }
float Time::timeScale() { return Engine::current().time().timeScale; }
// Negative scales become 0, so -0.5 pauses game time instead of reversing it.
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
