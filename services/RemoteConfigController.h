// Remote configuration: typed getters over the keys of the last activated configuration. A key
// counts only once an activation listed it (in this run, or in an earlier one when the start hook
// reloaded the keys); any other key, or a value that does not read as the getter's type, gives the
// caller's default. The start-up services run one fetch cycle per run.
#pragma once

#include "services/BasicRemoteConfig.h"

class RemoteConfigController : public BasicRemoteConfig</*TracksFetchDone=*/true> {};
