// The in-app purchase layer the hub holds (prices and purchases of the shop rows). No store is wired
// into this build yet; the game never starts it.
#pragma once

#include "engine/scene/component.h"

class IapController : public engine::Behaviour<IapController> {};
