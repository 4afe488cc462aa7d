/*
 * Ties the popup's three toggles to the player's profile with the sense reversed: a toggle that is
 * on stores false. start binds the handlers and then lets Init set the toggles; a handler stores
 * its switch, updates the toggle's picture and plays the click. Opening and closing scale the same
 * panel, so each first ends the tween the other may have left.
 */
#include "game/Setting.h"

#include "core/GameController.h"
#include "engine/scene/tweening.h"
#include "engine/tween/ease.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/toggle.h"
#include "game/AdRequests.h"

namespace {

UseProfile* Profile() {
  GameController* hub = GameController::Instance.get();
  return hub ? hub->useProfile.get() : nullptr;
}

// The toggle's first child's image, and its word if it has one, show while the feature is on.
void ShowFeature(engine::Toggle* toggle, bool on) {
  if (!toggle || toggle->gameObject().transform().childCount() == 0) return;
  for (engine::Graphic* graphic : toggle->gameObject().transform().child(0)->getComponentsInChildren<engine::Graphic>())
    graphic->setEnabled(on);
}

}  // namespace

void Setting::start() {
  auto bind = [this](engine::Ref<engine::Toggle>& toggle, void (Setting::*handler)(bool)) {
    if (engine::Toggle* t = toggle.get())
      t->onValueChanged.addListener([self = engine::Ref<Setting>(this), handler](bool value) {
        // The reference is empty once this component is gone, and the change is then dropped.
        if (Setting* setting = self.get()) (setting->*handler)(value);
      });
  };
  bind(vibration_, &Setting::VibrationChange);
  bind(music_, &Setting::MusicChange);
  bind(sound_, &Setting::SoundChange);
  if (engine::Button* button = play_.get()) button->onClick.addListener(WhileAlive(this, &Setting::OnClickPlay));
  // Comes after the binding, so a toggle that Init flips also gets its picture from its handler;
  // one already right keeps the picture it has.
  Init();
}

void Setting::Init() {
  const UseProfile* profile = Profile();
  if (!profile) return;
  if (engine::Toggle* t = vibration_.get()) t->setIsOn(!profile->OnVibration());
  // Music on gives setIsOn(false); if that flips the toggle, MusicChange(false) stores true again,
  // so the profile keeps its value.
  if (engine::Toggle* t = music_.get()) t->setIsOn(!profile->OnMusic());
  if (engine::Toggle* t = sound_.get()) t->setIsOn(!profile->OnSound());
}

void Setting::VibrationChange(bool value) {
  if (UseProfile* profile = Profile()) profile->SetOnVibration(!value);
  ShowFeature(vibration_.get(), !value);
  PlayClick();
}

void Setting::MusicChange(bool value) {
  if (UseProfile* profile = Profile()) profile->SetOnMusic(!value);
  ShowFeature(music_.get(), !value);
  PlayClick();
}

void Setting::SoundChange(bool value) {
  if (UseProfile* profile = Profile()) profile->SetOnSound(!value);
  ShowFeature(sound_.get(), !value);
  PlayClick();
}

void Setting::OpenPopUp() {
  gameObject().setActive(true);
  if (engine::GameObject* panel = popUp_.get()) {
    // A close still running would go on shrinking the panel and then deactivate the root.
    engine::killTweens(*panel);
    engine::tweenScale(*panel, 1.f, kOpenSeconds).setEase(engine::Ease::OutBack);
  }
  PlayClick();
}

void Setting::OnClickPlay() {
  RequestInterstitial(WhileAlive(this, &Setting::ClosePopUp), "close_setting");
  PlayClick();
}

void Setting::ClosePopUp() {
  engine::GameObject* panel = popUp_.get();
  // Without a panel there is no tween whose end could hide the root.
  if (!panel) {
    gameObject().setActive(false);
    return;
  }
  engine::killTweens(*panel);
  engine::tweenScale(*panel, 0.f, kCloseSeconds)
      .setEase(engine::Ease::InBack)
      .onComplete([root = engine::Ref<engine::GameObject>(&gameObject())] {
        if (root) root->setActive(false);
      });
}
