// Links only the sdk layer, so the template's headers are out of reach: a stand-in is handed what
// it needs from the game instead of including it.
#include "core/DeploymentSettings.h"
#include "sdk/stand_in.h"
