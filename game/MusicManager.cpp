#include "game/MusicManager.h"

#include "core/GameController.h"
#include "core/UseProfile.h"

void MusicManager::Init() {
  // The switches are the player's, kept by the hub's profile; without a hub they are at their default, on.
  const UseProfile* profile = GameController::Instance ? GameController::Instance->useProfile.get() : nullptr;
  musicVolume_ = !profile || profile->OnMusic() ? 0.4f : 0.f;
  soundVolume_ = !profile || profile->OnSound() ? 1.f : 0.f;
}
