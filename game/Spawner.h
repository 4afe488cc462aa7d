// A spawner that was never finished: it can be found like a singleton, but spawns nothing.
#pragma once

#include "engine/scene/component.h"

class Spawner : public engine::Behaviour<Spawner> {
 public:
  // The cached spawner, or else (never found, or destroyed since) the first active one in the
  // loaded scenes, which is then cached; null when there is none.
  static Spawner* Instance();

  // Always null: nothing is made from the template.
  template <class T>
  T* Spawn(const T& /*original*/) {
    return nullptr;
  }

 private:
  static inline engine::Ref<Spawner> instance;
};
