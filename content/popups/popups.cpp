/*
 * Registers the templates of all popups and reward cells through a single call at startup.
 */
#include "content/popups/popups.h"

namespace content {

void registerPopupTemplates() {
  registerForceUpdateBox();
  registerConfirmBox();
  registerShopBox();
  registerRateGameBox();
  registerTrackingBox();
  registerWaitingBox();
  registerRewardBoxes();
  registerRewardCells();
}

}  // namespace content
