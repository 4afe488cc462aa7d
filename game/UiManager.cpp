#include "game/UiManager.h"

#include "game/WaterSpawner.h"

void UiManager::StartSpawner1() {
  if (canSpawnWater_ && waterSpawner1) waterSpawner1->StartSpawning();
}

void UiManager::StartSpawner2() {
  if (canSpawnWater_ && waterSpawner2) waterSpawner2->StartSpawning();
}

void UiManager::StopSpawner1() {
  if (waterSpawner1) waterSpawner1->StopSpawning();
}

void UiManager::StopSpawner2() {
  if (waterSpawner2) waterSpawner2->StopSpawning();
}

void UiManager::ResetSpawner1() {
  if (waterSpawner1) waterSpawner1->Reset();
}

void UiManager::ResetSpawner2() {
  if (waterSpawner2) waterSpawner2->Reset();
}
