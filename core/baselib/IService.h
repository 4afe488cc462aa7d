// A service that the start hook starts once per process.
#pragma once

class IService {
 public:
  virtual ~IService() = default;
  virtual void Init() = 0;
};
