// The app-wide switch of the device's haptic feedback, set from the player's vibration setting.
// Whatever plays a vibration asks Enabled() first. Main thread.
#pragma once

class Haptics {
 public:
  Haptics() = delete;

  static void SetEnabled(bool enabled) { enabled_ = enabled; }
  static bool Enabled() { return enabled_; }

 private:
  static inline bool enabled_ = true;
};
