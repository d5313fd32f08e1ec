#pragma once
// The unqualified name of a type ("ScreenEffects"), for messages and entity names.

#include <string>
#include <typeinfo>

namespace garrison::core {

std::string UnqualifiedTypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
  return UnqualifiedTypeName(typeid(T));
}

}  // namespace garrison::core
