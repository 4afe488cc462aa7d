// Base of scene components with one shared instance: found among the loaded scenes or, when there
// is none, made on a new object that survives scene loads. Once any T has been destroyed the
// instance is gone for good for this process and Instance() answers an empty handle.
// A T that overrides onDestroy calls Singleton<T>::onDestroy() from it.
#pragma once

#include "core/baselib/TypeName.h"
#include "engine/log/log.h"
#include "engine/scene/component.h"
#include "engine/scene/engine.h"

#include <atomic>
#include <mutex>

template <class T>
class Singleton : public engine::Behaviour<T> {
 public:
  static engine::Ref<T> Instance() {
    if (applicationIsQuitting.load()) {
      engine::log::warn("[Singleton] Instance '{}' is al verwijderd. Zal geen nieuwe aanmaken - return null.",
                        TypeName<T>());
      return {};
    }
    std::lock_guard<std::mutex> hold(_lock);
    if (!_instance) {
      int found = 0;
      T* first = nullptr;
      engine::Engine::current().forEachLoadedObject([&](engine::GameObject& object) {
        if (!object.activeInHierarchy()) return;
        for (const auto& component : object.components()) {
          if (auto* match = dynamic_cast<T*>(component.get())) {
            if (!first) first = match;
            ++found;
          }
        }
      });
      _instance = engine::Ref<T>(first);
      if (found >= 2) {
        engine::log::error(
            "[Singleton] Instance '{}' staat meerdere keren in de scene, probeer de scene te heropenen of verwijder "
            "een instance.",
            TypeName<T>());
      } else if (!first) {
        engine::GameObject& holder = engine::Engine::current().createObject("Manager " + TypeName<T>());
        _instance = engine::Ref<T>(&holder.addComponent<T>());
        engine::Engine::current().dontDestroyOnLoad(holder);
      }
    }
    return _instance;
  }

  void onDestroy() override { applicationIsQuitting.store(true); }

 private:
  static inline engine::Ref<T> _instance;
  static inline std::mutex _lock;
  static inline std::atomic<bool> applicationIsQuitting{false};
};
