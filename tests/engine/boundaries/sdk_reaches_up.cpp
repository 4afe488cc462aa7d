// Links only the sdk layer, so the template's headers are out of reach: a stand-in is handed what
// it needs from the game instead of including it.
#include "sdk/stand_in.h"
#include "core/DeploymentSettings.h"
