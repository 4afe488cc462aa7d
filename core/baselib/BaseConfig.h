// Base of the base library's settings assets: data assets registered with engine::Resources and
// loaded by the name "_C_" + ConfigName(). TSelf is the settings class itself.
#pragma once

#include "core/baselib/TypeName.h"
#include "engine/log/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/resources.h"

#include <memory>
#include <string>

template <class TSelf>
class BaseConfig : public std::enable_shared_from_this<TSelf> {
 public:
  virtual ~BaseConfig() = default;

  virtual std::string ConfigName() const = 0;
  // The name the asset is loaded under.
  std::string FullName() const { return "_C_" + ConfigName(); }
  // Where the asset lies in the editor project; no run-time code reads it.
  std::string ConfigPath() const { return "Assets/NorvuSDK/Resources/" + FullName() + ".asset"; }

  // Makes config current, or the asset loaded from the resources when config is empty. With no
  // such asset it logs "Config is null| <type>" and answers empty; nothing is made current.
  static std::shared_ptr<TSelf> Initialize(std::shared_ptr<TSelf> config = nullptr) {
    if (!config) {
      const std::string name = TSelf().FullName();
      config = engine::Engine::current().resources().template loadData<TSelf>(name);
      if (!config) {
        engine::log::error("Config is null| {}", TypeName<TSelf>());
        return nullptr;
      }
    }
    BaseConfig& asBase = *config;  // the hook is protected: call it through this class
    return asBase._Initialize();
  }

 protected:
  // Makes this asset the current settings and returns it.
  virtual std::shared_ptr<TSelf> _Initialize() = 0;
};
