// The build settings: any file is taken or refused, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/build_settings.h"
#include "platform/dev_log.h"
#include "platform/engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  garrison::Engine engine;
  engine.Get<garrison::BuildSettings>().LoadJsonText(std::string(reinterpret_cast<const char*>(data), size),
                                                     "fuzzed.json");
  garrison::DevLog::Clear();
  return 0;
}
