// A component of the old menu that does nothing; scenes still carry it.
#pragma once

#include "engine/scene/component.h"

class PopUpManager : public engine::Behaviour<PopUpManager> {};
