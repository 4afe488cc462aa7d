// Gift icons and animations of the reward popups and fly effects, held by the hub; the gift
// catalogue comes with the reward popups.
#pragma once

#include "engine/scene/component.h"

class DataContain : public engine::Behaviour<DataContain> {};
