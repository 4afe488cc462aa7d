// Generational slots: each slot holds a value and a generation, so an id {index, generation} of a
// slot that was given up reads empty instead of reaching whatever reuses the slot. Slot 0 is never
// used, so a zero id is null. Scene handles, timers, tweens and the physics world's bodies and
// colliders all live in one of these.
//
// Giving a slot up has two steps. retire() makes its ids read empty at once; release() resets the
// value and lets the index be reused. remove() does both. Owners whose callbacks may run from a
// slot (timers, tweens) retire at once and release at the end of their tick.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

struct SlotId {
  uint32_t index = 0;
  uint32_t generation = 0;

  constexpr bool operator==(const SlotId&) const = default;
  constexpr bool isNull() const { return index == 0; }
};

template <class T>
class SlotPool {
 public:
  // firstGeneration: what new slots start at; pools that replace one another (one per engine) start
  // apart, so an id kept from the old pool does not read a slot of the new one.
  explicit SlotPool(uint32_t firstGeneration = 1) : firstGeneration_(firstGeneration == 0 ? 1 : firstGeneration) {
    grow();  // slot 0 stays empty
  }

  // A live slot holding value. References to values stay valid while the pool grows.
  SlotId add(T value = T{}) {
    uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = grow();
    }
    Slot& slot = at(index);
    slot.value = std::move(value);
    slot.live = true;
    ++liveCount_;
    return {index, slot.generation};
  }

  // The value of a live slot, or null for a stale or null id.
  T* find(SlotId id) {
    if (id.index == 0 || id.index >= size_) return nullptr;
    Slot& slot = at(id.index);
    return slot.live && slot.generation == id.generation ? &slot.value : nullptr;
  }
  const T* find(SlotId id) const { return const_cast<SlotPool*>(this)->find(id); }

  // By index, live or retired-but-not-released.
  T& operator[](uint32_t index) { return at(index).value; }
  const T& operator[](uint32_t index) const { return at(index).value; }
  bool live(uint32_t index) const { return at(index).live; }
  SlotId idOf(uint32_t index) const { return {index, at(index).generation}; }

  // Ids of the slot read empty from now on; the value stays until release().
  void retire(uint32_t index) {
    Slot& slot = at(index);
    assert(slot.live && "retiring a slot twice");
    slot.live = false;
    --liveCount_;
    if (++slot.generation == 0) slot.generation = 1;
  }
  // Resets a retired slot's value and lets a later add() reuse it.
  void release(uint32_t index) {
    Slot& slot = at(index);
    assert(!slot.live && "releasing a live slot");
    slot.value = T{};
    free_.push_back(index);
  }
  void remove(SlotId id) {
    assert(find(id) && "removing a stale slot");
    retire(id.index);
    release(id.index);
  }

  // Slots ever made, slot 0 included: indices run below this.
  size_t capacity() const { return size_; }
  // Slots added and not yet retired.
  size_t liveCount() const { return liveCount_; }

 private:
  struct Slot {
    T value{};
    uint32_t generation = 1;
    bool live = false;
  };

  // Slots sit in fixed chunks that never move, so values keep their address; a power-of-two chunk
  // size keeps the lookup to a shift and a mask, which the physics world does for every body each step.
  static constexpr uint32_t kChunkBits = 6;
  static constexpr uint32_t kChunkSize = 1u << kChunkBits;

  Slot& at(uint32_t index) { return chunks_[index >> kChunkBits][index & (kChunkSize - 1)]; }
  const Slot& at(uint32_t index) const { return chunks_[index >> kChunkBits][index & (kChunkSize - 1)]; }

  // Makes a new slot at the end and returns its index.
  uint32_t grow() {
    const uint32_t index = size_++;
    if ((index & (kChunkSize - 1)) == 0) chunks_.push_back(std::make_unique<Slot[]>(kChunkSize));
    at(index).generation = firstGeneration_;
    return index;
  }

  std::vector<std::unique_ptr<Slot[]>> chunks_;
  uint32_t size_ = 0;
  std::vector<uint32_t> free_;
  size_t liveCount_ = 0;
  uint32_t firstGeneration_;
};

}  // namespace engine
