// The settings popup of the menu: switches for vibration, music and sound, and a play button that
// closes it behind an interstitial. A toggle that is on means its feature is off; the image on each
// toggle's first child shows while the feature is on.
#pragma once

#include "engine/scene/component.h"

namespace engine {
class Button;
class Toggle;
}  // namespace engine

class Setting : public engine::Behaviour<Setting> {
 public:
  static constexpr float kOpenSeconds = 0.5f;
  static constexpr float kCloseSeconds = 0.25f;

  // Shows the popup: its root activates and the panel scales in with an overshoot.
  void OpenPopUp();
  // Sets the toggles from the profile; a toggle whose state changes runs its handler.
  void Init();
  // The toggles' change handlers; `value` is the toggle's new state.
  void VibrationChange(bool value);
  void MusicChange(bool value);
  void SoundChange(bool value);
  // The play button.
  void OnClickPlay();
  // The panel scales out, then the root deactivates.
  void ClosePopUp();

  // The popup's parts, set by its recipe.
  void SetParts(engine::Ref<engine::GameObject> panel, engine::Ref<engine::Toggle> vibrationToggle,
                engine::Ref<engine::Toggle> musicToggle, engine::Ref<engine::Toggle> soundToggle,
                engine::Ref<engine::Button> playButton) {
    popUp_ = panel;
    vibration_ = vibrationToggle;
    music_ = musicToggle;
    sound_ = soundToggle;
    play_ = playButton;
  }

  void start() override;
  void visitRefs(engine::RefVisitor& v) override {
    v(popUp_);
    v(vibration_);
    v(music_);
    v(sound_);
    v(play_);
  }

 private:
  engine::Ref<engine::GameObject> popUp_;  // the panel that scales in and out
  engine::Ref<engine::Toggle> vibration_;
  engine::Ref<engine::Toggle> music_;
  engine::Ref<engine::Toggle> sound_;
  engine::Ref<engine::Button> play_;
};
