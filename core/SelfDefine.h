// An empty scene component kept from the template; scenes may carry it, it does nothing.
#pragma once

#include "engine/scene/component.h"

class SelfDefine : public engine::Behaviour<SelfDefine> {};
