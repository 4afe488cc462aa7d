// Readable type names ("GameEvent::OnIAPSucsses") for object names and log lines, which the
// old platform took from its type system.
#pragma once

#include <string>
#include <typeinfo>

std::string TypeNameOf(const std::type_info& type);

template <class T>
std::string TypeName() {
  return TypeNameOf(typeid(T));
}
