#pragma once
// The remote configuration service: tuned values by key, each read with a default. Headless the
// source is a JSON file (or nothing: every read returns its default). A value of the wrong kind is
// reported in the development log / a warning naming the key, and the default is returned.
//
// Reached by game code as engine.Get<RemoteConfig>().

#include <memory>
#include <string>

#include "platform/engine.h"

namespace garrison {

class RemoteConfig : public EngineService {
 public:
  explicit RemoteConfig(Engine& engine);  // empty source
  ~RemoteConfig() override;

  float GetFloat(const std::string& key, float default_value) const;
  int GetInt(const std::string& key, int default_value) const;
  bool GetBool(const std::string& key, bool default_value) const;
  std::string GetString(const std::string& key, const std::string& default_value) const;
  bool HasKey(const std::string& key) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace garrison
