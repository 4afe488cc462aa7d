// The popup templates, registered by their resource paths ("UI/ForceUpdateBox", ...). Each is
// stored inactive: its box's Show (the waiting overlay's Setup) activates it.
#pragma once

namespace content {

// Call once, before the first engine starts.
void registerPopupTemplates();

// One per template file.
void registerForceUpdateBox();
void registerConfirmBox();
void registerShopBox();
void registerRateGameBox();
void registerTrackingBox();
void registerWaitingBox();
void registerRewardBoxes();
void registerRewardCells();

}  // namespace content
