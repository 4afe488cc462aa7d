// A second remote-configuration facade with its own key set, which nothing calls, so its getters
// give their defaults. It marks no end of its fetch cycles.
#pragma once

#include "services/BasicRemoteConfig.h"

class GRemoteConfig : public BasicRemoteConfig</*TracksFetchDone=*/false> {};
