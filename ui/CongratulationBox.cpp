/*
 * Passes LoadBoxOnce the shared instance, so repeated calls reuse one popup.
 */
#include "ui/CongratulationBox.h"

#include "core/PathPrefabs.h"

CongratulationBox* CongratulationBox::Setup(bool, std::function<void()>) {
  return LoadBoxOnce(instance, PathPrefabs::REWARD_CONGRATULATION_BOX);
}
