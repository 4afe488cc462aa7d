// The scene script a scene's BoxController turns to when the back action finds no box open.
#pragma once

#include "engine/scene/component.h"

class BaseScene : public engine::Component {
 public:
  virtual void OnEscapeWhenStackBoxEmpty() = 0;
};
