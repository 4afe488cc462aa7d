// Handles to scene objects and components: a slot index plus a generation, so a handle to a
// destroyed object reads empty instead of dangling. Slot 0 is never used, so a zero handle is null.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class GameObject;
class Component;

struct SlotId {
  uint32_t index = 0;
  uint32_t generation = 0;

  constexpr bool operator==(const SlotId&) const = default;
  constexpr bool isNull() const { return index == 0; }
};

namespace detail {

// Process-wide table from slot index to live pointer. Main thread only.
template <class T>
class SlotTable {
 public:
  SlotId add(T* item) {
    uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = static_cast<uint32_t>(slots_.size());
      slots_.push_back({});
    }
    slots_[index].item = item;
    return {index, slots_[index].generation};
  }

  void remove(SlotId id) {
    Slot& slot = slots_[id.index];
    assert(slot.generation == id.generation && "removing a stale slot");
    slot.item = nullptr;
    if (++slot.generation == 0) slot.generation = 1;
    free_.push_back(id.index);
  }

  T* get(SlotId id) const {
    if (id.index == 0 || id.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[id.index];
    return slot.generation == id.generation ? slot.item : nullptr;
  }

 private:
  struct Slot {
    T* item = nullptr;
    uint32_t generation = 1;
  };
  std::vector<Slot> slots_ = std::vector<Slot>(1);  // slot 0 stays null
  std::vector<uint32_t> free_;
};

SlotTable<GameObject>& objectSlots();
SlotTable<Component>& componentSlots();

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
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
  Ref(const Ref<U>& other) : id_(other.slotId()) {}

  // The target, or null once it has been destroyed.
  T* get() const {
    if constexpr (kIsComponent) {
      return static_cast<T*>(detail::componentSlots().get(id_));
    } else {
      return detail::objectSlots().get(id_);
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
