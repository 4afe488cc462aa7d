// The game's clock: every "now" of the profile's dates, the days-played count, the force-update
// delay and the day reset reads UnbiasedTime::Instance().Now(), the device's local time in its
// current zone. Session starts and ends (creation, pause, resume, quit) go to a native clock
// plugin only on Android; this build has no Android bridge, so nothing is reported, the lifecycle
// hooks are not needed, and timeOffset stays 0.
#pragma once

#include "engine/datetime/date_time.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

#include <cstdint>

class UnbiasedTime : public engine::Behaviour<UnbiasedTime> {
 public:
  // The clock, made on first use on an object "UnbiasedTimeSingleton" that survives scene loads;
  // made again if that object was destroyed. Needs a running engine. Main thread only.
  static UnbiasedTime& Instance();

  // Local time; timeOffset is not applied.
  engine::DateTime Now() const;

  void SessionStart();
  void SessionEnd();
  void UpdateTimeOffset();
  // True off Android (the device clock is all there is).
  bool IsUsingSystemTime() const;

  // The plugin's last timestamp offset; nothing reads it.
  int64_t timeOffset = 0;

 private:
  static inline engine::Ref<UnbiasedTime> instance;
};
