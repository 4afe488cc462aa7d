// Keeps its scene object (and the root it hangs under) alive across every scene load: the drink
// game's manager and its fade overlay live for the whole run. No guard against duplicates.
#pragma once

#include "engine/scene/engine.h"

class DontDestroyOnLoad : public engine::Behaviour<DontDestroyOnLoad> {
 public:
  void awake() override { engine::dontDestroyOnLoad(gameObject()); }
};
