#include "content/popups/popups.h"

namespace content {

void registerPopupTemplates() {
  registerForceUpdateBox();
  registerRateGameBox();
  registerTrackingBox();
  registerWaitingBox();
  registerRewardBoxes();
  registerRewardCells();
}

}  // namespace content
