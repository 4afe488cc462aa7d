// The service locator: types registered as singletons (one instance, made on first resolve) or
// transients (a new instance per resolve), asked for by type. Plain services are shared objects;
// scene-component services live on a scene object and are handed out as engine handles.
// Main thread only.
#pragma once

#include "core/baselib/IMultiSceneSingleton.h"
#include "core/baselib/TypeName.h"
#include "engine/scene/component.h"
#include "engine/scene/engine.h"

#include <cassert>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <type_traits>
#include <typeindex>

class ServiceFactory {
 public:
  // What Resolve<T> hands out: a handle for a scene component, else a shared instance.
  template <class T>
  using Service = std::conditional_t<std::is_base_of_v<engine::Component, T>, engine::Ref<T>, std::shared_ptr<T>>;

  static ServiceFactory& Instance();

  // True when no singleton or transient is registered (created instances are not counted).
  bool IsEmpty() const { return singletons.empty() && transients.empty(); }

  // singletons[TAbstract] = TConcrete, replacing an earlier entry. A type that cannot serve as
  // TAbstract or cannot be made without arguments is refused at compile time.
  template <class TAbstract, class TConcrete = TAbstract>
  void RegisterSingleton() {
    singletons.insert_or_assign(typeid(TAbstract), Registration{typeid(TConcrete), Creator<TAbstract, TConcrete>()});
  }
  // singletons[TConcrete] = TConcrete with the instance already made.
  template <class TConcrete>
  requires(!std::is_base_of_v<engine::Component, TConcrete>) void RegisterSingleton(
      std::shared_ptr<TConcrete> instance) {
    singletons.insert_or_assign(typeid(TConcrete), Registration{typeid(TConcrete), Creator<TConcrete, TConcrete>()});
    singletonInstances.insert_or_assign(typeid(TConcrete), MakeCreated<TConcrete>(std::move(instance)));
  }
  template <class TConcrete>
  requires std::is_base_of_v<engine::Component, TConcrete>
  void RegisterSingleton(engine::Ref<TConcrete> instance) {
    singletons.insert_or_assign(typeid(TConcrete), Registration{typeid(TConcrete), Creator<TConcrete, TConcrete>()});
    singletonInstances.insert_or_assign(typeid(TConcrete),
                                        Created{.component = engine::Ref<engine::Component>(instance)});
  }
  template <class TAbstract, class TConcrete>
  void RegisterTransient() {
    transients.insert_or_assign(typeid(TAbstract), Registration{typeid(TConcrete), Creator<TAbstract, TConcrete>()});
  }

  // The registered singleton (made now unless onlyExisting), a new transient, or empty when T is
  // not registered. A component made here sits on a new object "<T's name> (singleton)" that is
  // not kept across scene loads.
  template <class T>
  Service<T> Resolve(bool onlyExisting = false) {
    const std::optional<Created> found = ResolveErased(typeid(T), onlyExisting);
    if (!found) return {};
    if constexpr (std::is_base_of_v<engine::Component, T>) {
      return engine::Ref<T>(static_cast<T*>(found->component.get()));
    } else {
      // Every plain instance is kept as a pointer converted from its registered type.
      return std::static_pointer_cast<T>(found->object);
    }
  }

  // Forgets every registration except created multi-scene singletons, which stay registered under
  // their key with their instance. A forgotten component's scene object is not destroyed.
  void Reset();

  // Starts the scene routine of every created multi-scene singleton that is a live scene component.
  void HandleNewSceneLoaded();

 private:
  struct Created {
    std::shared_ptr<void> object;                // a plain instance
    engine::Ref<engine::Component> component;    // or a scene-component instance
    IMultiSceneSingleton* multiScene = nullptr;  // into object, when it is one
    std::optional<std::type_index> runtimeType;  // of a plain instance
  };
  struct Registration {
    std::type_index concrete;
    std::function<Created()> create;  // empty for an instance kept by Reset
  };

  template <class TConcrete>
  static Created MakeCreated(std::shared_ptr<TConcrete> instance) {
    assert(instance && "a singleton instance is registered, not an empty pointer");
    Created created{.runtimeType = std::type_index(typeid(*instance))};
    if constexpr (std::is_polymorphic_v<TConcrete>)
      created.multiScene = dynamic_cast<IMultiSceneSingleton*>(instance.get());
    created.object = std::move(instance);
    return created;
  }

  template <class TAbstract, class TConcrete>
  static std::function<Created()> Creator() {
    static_assert(std::is_base_of_v<TAbstract, TConcrete>, "the concrete type must serve as the registered type");
    static_assert(std::is_default_constructible_v<TConcrete>, "services are made without arguments");
    static_assert(std::is_base_of_v<engine::Component, TConcrete> == std::is_base_of_v<engine::Component, TAbstract>,
                  "a scene component is registered under a scene-component type, so it is handed out as a handle");
    return [] {
      if constexpr (std::is_base_of_v<engine::Component, TConcrete>) {
        engine::GameObject& holder = engine::Engine::current().createObject(TypeName<TAbstract>() + " (singleton)");
        TConcrete& component = holder.addComponent<TConcrete>();
        return Created{.component = engine::Ref<engine::Component>(&component)};
      } else {
        Created created = MakeCreated<TAbstract>(std::shared_ptr<TAbstract>(std::make_shared<TConcrete>()));
        created.runtimeType = std::type_index(typeid(TConcrete));
        return created;
      }
    };
  }

  static IMultiSceneSingleton* MultiSceneOf(const Created& created);
  std::optional<Created> ResolveErased(std::type_index type, bool onlyExisting);

  std::map<std::type_index, Registration> singletons;
  std::map<std::type_index, Registration> transients;
  std::map<std::type_index, Created> singletonInstances;
};
