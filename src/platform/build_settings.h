#pragma once
// Build configuration: the identifiers and secrets a build is made with (the ad SDK key, ad-unit
// identifiers, attribution event tokens). They are settings of the build, never literals in game
// code. The source is a JSON object of key -> text; the garrison command loads the build's file.
//
// Reached by game code as engine.Get<BuildSettings>(). Values are never written to the
// development log: warnings name the key only.

#include <map>
#include <memory>
#include <string>

#include "platform/engine.h"

namespace garrison {

class BuildSettings : public EngineService {
 public:
  explicit BuildSettings(Engine& engine);
  ~BuildSettings() override;

  // The text under `key`, or `default_value` when the build does not set it.
  std::string GetString(const std::string& key, const std::string& default_value = {}) const;
  bool HasKey(const std::string& key) const;
  void Set(const std::string& key, std::string value);

  // Adds the file's values (a later file overrides an earlier one key by key). A missing file,
  // malformed JSON or a value that is not a text gives a warning naming the file and the key;
  // returns whether the file was taken.
  bool LoadFile(const std::string& path);
  bool LoadJsonText(const std::string& text, const std::string& source_name);

 private:
  std::map<std::string, std::string> values_;
};

}  // namespace garrison
