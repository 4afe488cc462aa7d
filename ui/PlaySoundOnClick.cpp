/*
 * Connects the object's button and toggle to a single sound request.
 */
#include "ui/PlaySoundOnClick.h"

#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "game/MusicManager.h"
#include "ui/HubMusic.h"

void PlaySoundOnClick::awake() {
  // The listeners hold a Ref and check it, so a click after this component is destroyed does
  // nothing.
  const engine::Ref<PlaySoundOnClick> self(this);
  auto play = [self] {
    if (PlaySoundOnClick* alive = self.get()) alive->PlaySound();
  };
  if (auto* button = getComponent<engine::Button>()) button->onClick.addListener(play);
  // The flag is read only here; changing it later adds or removes no listener.
  if (isEnableSoundToggle)
    if (auto* toggle = getComponent<engine::Toggle>()) toggle->onValueChanged.addListener([play](bool) { play(); });
}

void PlaySoundOnClick::PlaySound() {
  if (MusicManager* music = HubMusicManager("PlaySoundOnClick"))
    music->PlayOneShot(sound, MusicManager::SourceAudio::Effect);
}
