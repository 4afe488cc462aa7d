// The enabled components of one type (cameras, sprite renderers, liquid surfaces, canvases), for the
// systems that walk them every frame. Each engine owns one list per type (Engine::enabled<T>()).
// Adding and removing cost O(1) and the list keeps the order members were added in: a removal
// leaves a hole that the next read closes, so destroying thousands of drops never shifts the list.
#pragma once

#include <cassert>
#include <cstddef>
#include <vector>

namespace engine {

namespace detail {
class EnabledListBase {
 public:
  virtual ~EnabledListBase() = default;
};
}  // namespace detail

template <class T>
class EnabledList final : public detail::EnabledListBase {
 public:
  // Where a member sits, kept by the member (in its Transient run-time state).
  struct Place {
    int index = -1;  // -1 while not listed
    bool listed() const { return index >= 0; }
  };

  void add(T& item, Place& place) {
    assert(!place.listed() && "already listed");
    place.index = static_cast<int>(items_.size());
    items_.push_back(&item);
    places_.push_back(&place);
  }
  void remove(Place& place) {
    assert(place.listed() && static_cast<size_t>(place.index) < items_.size() && "not listed");
    items_[static_cast<size_t>(place.index)] = nullptr;
    places_[static_cast<size_t>(place.index)] = nullptr;
    place.index = -1;
    ++holes_;
  }
  // Every member, in the order they were added.
  const std::vector<T*>& items() {
    if (holes_ > 0) compact();
    return items_;
  }

 private:
  void compact() {
    size_t kept = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
      if (!items_[i]) continue;
      items_[kept] = items_[i];
      places_[kept] = places_[i];
      places_[kept]->index = static_cast<int>(kept);
      ++kept;
    }
    items_.resize(kept);
    places_.resize(kept);
    holes_ = 0;
  }

  std::vector<T*> items_;
  std::vector<Place*> places_;
  size_t holes_ = 0;
};

}  // namespace engine
