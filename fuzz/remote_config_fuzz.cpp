// The remote configuration: any source is taken or refused, and every key reads as every type
// (with a warning and the default where it does not fit), never a crash.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/dev_log.h"
#include "platform/engine.h"
#include "platform/remote_config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  garrison::Engine engine;
  garrison::RemoteConfig& config = engine.Get<garrison::RemoteConfig>();
  if (config.LoadJsonText(text, "fuzzed.json")) {
    // The keys of the source, read as the game would read its own keys.
    const nlohmann::json keys = nlohmann::json::parse(text, nullptr, false);
    if (keys.is_object()) {
      for (const auto& [key, value] : keys.items()) {
        config.GetInt(key, 1);
        config.GetFloat(key, 1.0f);
        config.GetBool(key, true);
        config.GetString(key, "default");
      }
    }
  }
  garrison::DevLog::Clear();
  return 0;
}
