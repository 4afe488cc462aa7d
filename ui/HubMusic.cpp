/*
 * Looks the manager up through the hub on each call and keeps no copy; the logged error tells a
 * missing hub from a hub without a manager.
 */
#include "ui/HubMusic.h"

#include "core/GameController.h"
#include "engine/log/log.h"

MusicManager* HubMusicManager(const char* who) {
  GameController* hub = GameController::Instance.get();
  MusicManager* music = hub ? hub->musicManager.get() : nullptr;
  if (!music)
    engine::log::error("{} plays nothing: {}; start from the first scene, whose hub holds the sound manager", who,
                       hub ? "the hub has no musicManager" : "no hub is loaded");
  return music;
}
