// The popup templates, registered by their resource paths ("UI/ForceUpdateBox", ...). Each is
// stored inactive: its box's Show activates it.
#pragma once

namespace content {

// Call once, before the first engine starts.
void registerPopupTemplates();

// Each template's own registration, run by registerPopupTemplates.
void registerConfirmBoxTemplate();
void registerShopBoxTemplate();

}  // namespace content
