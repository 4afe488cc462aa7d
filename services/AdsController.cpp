#include "services/AdsController.h"

#include "engine/log/log.h"

void AdsController::Init() { engine::log::info("Ads: no ad SDK in this build; the game runs without ads"); }
