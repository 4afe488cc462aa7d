// The plugin calls of the clock. Off Android each one ends before it reaches the plugin, exactly as
// the Android build does when it finds no current activity.
#include "core/baselib/UnbiasedTime.h"

#include "engine/scene/engine.h"

UnbiasedTime& UnbiasedTime::Instance() {
  if (!instance) {
    engine::GameObject& holder = engine::Engine::current().createObject("UnbiasedTimeSingleton");
    instance = engine::Ref<UnbiasedTime>(&holder.addComponent<UnbiasedTime>());
    engine::Engine::current().dontDestroyOnLoad(holder);
  }
  return *instance;
}

engine::DateTime UnbiasedTime::Now() const { return engine::DateTime::now(); }

// No plugin on this platform: nothing to report, timeOffset keeps its value.
void UnbiasedTime::SessionStart() {}
void UnbiasedTime::SessionEnd() {}
void UnbiasedTime::UpdateTimeOffset() {}

bool UnbiasedTime::IsUsingSystemTime() const { return true; }
