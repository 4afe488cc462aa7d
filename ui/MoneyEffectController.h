// The coin and text fly effects the hub holds for the purchase layer and the rate popup; their
// pool and animations come with the popups.
#pragma once

#include "engine/scene/component.h"

class MoneyEffectController : public engine::Behaviour<MoneyEffectController> {};
