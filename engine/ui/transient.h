// Runtime state inside a component (who holds a button, a drag in progress) that a template copy
// must not inherit: copying a Transient gives a fresh default value.
#pragma once

namespace engine {

template <class T>
struct Transient {
  T value{};

  Transient() = default;
  Transient(const Transient&) {}
  Transient& operator=(const Transient&) { return *this; }
};

}  // namespace engine
