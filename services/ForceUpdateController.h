// The force-update check: looks up the player's country, then compares the remote update rule
// with this build. The country lookup service is not wired into this build yet.
#pragma once

#include "engine/scene/component.h"

#include <string>

class ForceUpdateController : public engine::Behaviour<ForceUpdateController> {
 public:
  // The country of the device's IP address, "" until a lookup answers.
  std::string country;

  // Clears the country and starts the lookup; returns at once. Called by the hub's Init.
  void Init();
};
