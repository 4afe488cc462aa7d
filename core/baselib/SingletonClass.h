// Base of plain classes with one shared instance, made by T's default constructor on first use
// (once, even when first uses race) and kept until the process ends.
#pragma once

template <class T>
class SingletonClass {
 public:
  static T& Instance() {
    static T instance;
    return instance;
  }
};
