// What runs once per process before the first scene's components exist: the deployment settings
// are read, the message router becomes a singleton of the service locator, scene unloads clear
// them, and the start-up services begin.
#pragma once

#include "core/baselib/IService.h"
#include "core/baselib/SingletonClass.h"
#include "core/baselib/TypeName.h"
#include "engine/scene/engine.h"

#include <string_view>
#include <type_traits>

class ApplicationStart {
 public:
  ApplicationStart() = delete;

  // The engine's start hook (Engine::setStartHook): RegisterSceneEvent, then RegisterServices.
  static void OnStartBeforeSceneLoad();
  // The router as a locator singleton; each scene unload first drops every message handler, then
  // resets the locator, so only multi-scene singletons (the router among them) stay.
  static void RegisterSceneEvent();
  // Reloads the remote keys activated in an earlier run (not on a first install), then starts
  // GameServices.
  static void RegisterServices();

  // Init() on T's one shared instance, which it returns.
  template <class T>
  requires(std::is_base_of_v<SingletonClass<T>, T>&& std::is_base_of_v<IService, T>) static T& RegisterService() {
    T& service = SingletonClass<T>::Instance();
    static_cast<IService&>(service).Init();
    return service;
  }

  // A new T on a new object, named after T, that survives scene loads.
  template <class T>
  static T& RegisterMonoService() {
    engine::GameObject& holder = engine::Engine::current().createObject(TypeName<T>());
    engine::dontDestroyOnLoad(holder);
    return holder.addComponent<T>();
  }

  // The T of a new copy of the template at path (not kept across scene loads); null when there is
  // no such template (the resources log it) or it has no T.
  template <class T>
  static T* RegisterPrefabService(std::string_view path) {
    engine::GameObject* original = engine::Engine::current().resources().loadTemplate(path);
    if (!original) return nullptr;
    return engine::instantiate(*original).getComponent<T>();
  }
};
