/*
 * Requests the one-shot on each enable; without a manager nothing plays.
 */
#include "ui/PlayOnAwake.h"

#include "game/MusicManager.h"
#include "ui/HubMusic.h"

void PlayOnAwake::onEnable() {
  if (MusicManager* music = HubMusicManager("PlayOnAwake"))
    music->PlayOneShot(audioClip, MusicManager::SourceAudio::Effect);
}
