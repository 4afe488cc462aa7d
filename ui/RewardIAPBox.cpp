/*
 * Fetches the one shared popup and overwrites its cell size on each successful call.
 */
#include "ui/RewardIAPBox.h"

#include "core/PathPrefabs.h"

RewardIAPBox* RewardIAPBox::Setup2(bool smallReward) {
  RewardIAPBox* box = LoadBoxOnce(_instance, PathPrefabs::REWARD_IAP_BOX);
  if (box) box->smallReward = smallReward;
  return box;
}
