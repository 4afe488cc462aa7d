// A locator singleton that survives ServiceFactory::Reset, and so every scene change.
#pragma once

#include "engine/scene/routine.h"

class IMultiSceneSingleton {
 public:
  virtual ~IMultiSceneSingleton() = default;
  // A frame-stepped routine for the new scene; started on the instance when it is a scene component.
  virtual engine::Routine HandleNewSceneLoaded() = 0;
};
