// The JSON reader of the data files: any bytes give a tree or an error, never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const garrison::JsonParseResult parsed =
      garrison::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size));
  if (parsed.ok == !parsed.error.empty()) __builtin_trap();  // exactly one of a tree and an error
  return 0;
}
