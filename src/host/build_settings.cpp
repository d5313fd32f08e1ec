#include "platform/build_settings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "host/service_warning.h"

namespace garrison {
namespace {

// The parser's message ends with the text it last read, which in this file may be a secret (a
// half-written SDK key): only where and what went wrong is kept.
std::string WithoutQuotedInput(const std::string& parse_message) {
  return parse_message.substr(0, parse_message.find("; last read"));
}

}  // namespace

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
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ServiceWarning("build settings file '" + path + "' cannot be read; its settings keep their defaults",
                   WarningAudience::User);
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return LoadJsonText(text.str(), path);
}

bool BuildSettings::LoadJsonText(const std::string& text, const std::string& source_name) {
  nlohmann::json parsed;
  try {
    parsed = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& error) {
    ServiceWarning(
        "build settings '" + source_name + "' is not valid JSON (" + WithoutQuotedInput(error.what()) + ")",
        WarningAudience::User);
    return false;
  }
  if (!parsed.is_object()) {
    ServiceWarning("build settings '" + source_name + "' is not a JSON object of key -> text",
                   WarningAudience::User);
    return false;
  }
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
