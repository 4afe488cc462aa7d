// A component that does nothing; scenes of the template still carry it.
#pragma once

#include "engine/scene/component.h"

class im : public engine::Behaviour<im> {};
