#include "core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace garrison::core {

std::string UnqualifiedTypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // Drop the namespaces of the type itself, not those inside its template arguments.
  const std::size_t end = name.find('<');
  if (const std::size_t colon = name.rfind("::", end); colon != std::string::npos)
    name = name.substr(colon + 2);
  return name;
}

}  // namespace garrison::core
