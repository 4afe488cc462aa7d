// The start-up services: the network wait, the SDK dependency check, push messaging and the social
// SDK, started once per process by the start hook. None of those SDKs is wired into this build yet,
// so starting it starts nothing.
#pragma once

#include "core/baselib/IService.h"
#include "core/baselib/SingletonClass.h"

class GameServices : public SingletonClass<GameServices>, public IService {
 public:
  // Returns at once.
  void Init() override {}
};
