// The app-wide switch of the device's haptic feedback, set from the player's vibration setting.
// Whatever plays a vibration asks Enabled() first. Main thread.
#pragma once

class Haptics {
 public:
  Haptics() = delete;

  static void SetEnabled(bool enabled) { enabled_ = enabled; }
  static bool Enabled() { return enabled_; }
  // The device's default vibration, when the switch is on. A desktop has no motor: it only counts
  // the vibrations that would have played.
  static void Vibrate() {
    if (enabled_) ++vibrations_;
  }
  static int Vibrations() { return vibrations_; }

 private:
  static inline bool enabled_ = true;
  static inline int vibrations_ = 0;
};
