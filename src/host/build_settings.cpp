/*
 * Keeps settings as text values looked up by text key, filled one at a time or from a JSON object
 * in a file. LoadFile reads the file and passes its text to LoadJsonText, which parses it and
 * stores the entries that GetString and HasKey then see. A load that returns false has warned the
 * user and left the stored values as they were.
 */
#include "platform/build_settings.h"

#include <nlohmann/json.hpp>

#include "host/json_limits.h"
#include "host/service_warning.h"
#include "platform/input_file.h"

namespace garrison {
BuildSettings::BuildSettings(Engine& /*engine*/) {}

BuildSettings::~BuildSettings() = default;

std::string BuildSettings::GetString(const std::string& key, const std::string& default_value) const {
  auto it = values_.find(key);
  return it == values_.end() ? default_value : it->second;
}

bool BuildSettings::HasKey(const std::string& key) const {
  return values_.count(key) != 0;
}

void BuildSettings::Set(const std::string& key, std::string value) {
  values_[key] = std::move(value);
}

bool BuildSettings::LoadFile(const std::string& path) {
  const InputFileText file = ReadInputFile(path);
  if (!file.Ok()) {
    ServiceWarning("build settings file '" + path + "' cannot be read: it " + file.error +
                       "; its settings keep their defaults",
                   WarningAudience::User);
    return false;
  }
  return LoadJsonText(file.text, path);
}

bool BuildSettings::LoadJsonText(const std::string& text, const std::string& source_name) {
  nlohmann::json parsed;
  std::string error;
  if (!ParseLimitedJson(text, parsed, error)) {
    ServiceWarning("build settings '" + source_name + "' is not valid JSON (" + error +
                       "); its settings keep their defaults",
                   WarningAudience::User);
    return false;
  }
  if (!parsed.is_object()) {
    ServiceWarning("build settings '" + source_name + "' is not a JSON object of key -> text",
                   WarningAudience::User);
    return false;
  }
  // Entries merge into what is already stored: a key present in both takes the loaded value and
  // other keys stay. A value that is not text costs only its own key, so the load still returns
  // true.
  for (auto it = parsed.begin(); it != parsed.end(); ++it) {
    if (!it->is_string()) {
      ServiceWarning(
          "build settings '" + source_name + "': key '" + it.key() + "' is not a text; it is ignored",
          WarningAudience::User);
      continue;
    }
    values_[it.key()] = it->get<std::string>();
  }
  return true;
}

}  // namespace garrison
