// Links only engine_log, so the scene's headers are out of reach.
#include "engine/log/log.h"
#include "engine/scene/engine.h"
