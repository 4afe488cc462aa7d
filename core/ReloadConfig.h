// An empty holder kept from the template so that its name stays taken; nothing creates it.
#pragma once

class ReloadConfig {
 public:
  ReloadConfig() = default;
};
