// Run-time state inside a component (who holds a button, a drag in progress, the body it made, a
// cached lookup) that a template copy must not inherit: copying a Transient gives a fresh default
// value. A component keeps all of its run-time state in one Transient member, so its copy
// constructor can stay defaulted and no setting can be left out of a copy.
#pragma once

namespace engine {

template <class T>
struct Transient {
  T value{};

  Transient() = default;
  Transient(const Transient&) {}
  Transient& operator=(const Transient&) {
    value = T{};
    return *this;
  }
};

}  // namespace engine
