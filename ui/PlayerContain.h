// The template's holder of a game scene's players; this game has none, so it holds nothing.
#pragma once

#include "engine/scene/component.h"

class PlayerContain : public engine::Behaviour<PlayerContain> {
 public:
  void Init() {}
};
