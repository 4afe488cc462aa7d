/*
 * Hands musicClip to the hub's music manager at start, if there is one.
 */
#include "ui/PlayMusic.h"

#include "game/MusicManager.h"
#include "ui/HubMusic.h"

void PlayMusic::start() {
  if (MusicManager* music = HubMusicManager("PlayMusic")) music->PlayMusic(musicClip);
}
