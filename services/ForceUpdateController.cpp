#include "services/ForceUpdateController.h"

void ForceUpdateController::Init() { country.clear(); }
