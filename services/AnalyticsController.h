// Analytics: event helpers and user properties. No analytics service is wired into this build
// yet, so it never becomes ready and sends nothing.
#pragma once

#include "engine/scene/component.h"

class AnalyticsController : public engine::Behaviour<AnalyticsController> {
 public:
  // Sends the profile's retention, days played, paying type and level as user properties, only
  // once analytics is ready.
  static void SetUserProperties();
};
