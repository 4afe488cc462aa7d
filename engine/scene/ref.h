// Handles to scene objects and components: a slot index plus a generation, so a handle to a
// destroyed object reads empty instead of dangling. Slot 0 is never used, so a zero handle is null.
#pragma once

#include "engine/containers/slot_pool.h"

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace engine {

class GameObject;
class Component;

namespace detail {

// Slot index to live object or component: one table each, owned by the running engine. Without an
// engine they are empty, so every handle reads null. Main thread only.
template <class T>
using SlotTable = SlotPool<T*>;
SlotTable<GameObject>& objectSlots();
SlotTable<Component>& componentSlots();

template <class T>
T* lookUp(const SlotTable<T>& table, SlotId id) {
  T* const* item = table.find(id);
  return item ? *item : nullptr;
}

}  // namespace detail

// A handle to a GameObject or to a component of type T. Copyable, cheap, never owning.
template <class T>
class Ref {
 public:
  static constexpr bool kIsComponent = !std::is_same_v<std::remove_const_t<T>, GameObject>;

  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* item) : id_(item ? item->slotId() : SlotId{}) {}
  template <class U>
  requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& other) : id_(other.slotId()) {}

  // The target, or null once it has been destroyed.
  T* get() const {
    if constexpr (kIsComponent) {
      return static_cast<T*>(detail::lookUp(detail::componentSlots(), id_));
    } else {
      return detail::lookUp(detail::objectSlots(), id_);
    }
  }
  T* operator->() const {
    T* item = get();
    assert(item && "dereferencing an empty or destroyed handle");
    return item;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }

  bool operator==(const Ref& other) const { return id_ == other.id_; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

  SlotId slotId() const { return id_; }
  // For the copy machinery that remaps handles inside a copied hierarchy.
  SlotId& rawSlot() { return id_; }

 private:
  SlotId id_;
};

}  // namespace engine
