#pragma once
// The remote configuration service: tuned values by key, each read with a default. Headless the
// source is a JSON file (or nothing: every read returns its default). A value of the wrong kind is
// reported in the development log / a warning naming the key, and the default is returned.
//
// Reached by game code as engine.Get<RemoteConfig>().
//
// The source is one JSON object of key -> value. The publisher's service delivers every value as
// text, so strict decimal text is accepted wherever a number is asked for; everything else that
// does not fit gives a warning (naming the source, the key, what it holds and the default used)
// and the default. Numbers are parsed without the locale, the whole text must be the number.
//
//   value in the source        GetInt      GetFloat     GetBool     GetString
//   12            (number)     12          12           default     "12"
//   7.0, 1e3      (number)     default     7, 1000      default     "7.0", "1000.0"
//   "12"          (text)       12          12           default     "12"
//   "0.15"        (text)       default     0.15         default     "0.15"
//   "7.0", "1,1", "nan", " 1"  default     7 / default  default     the text
//   "true"/"false"             default     default      true/false  the text
//   true / false               default     default      true/false  "true"/"false"
//   beyond int / float range   default     default*     default     the number's text
//   null, array, object        default     default      default     default
//   (* GetFloat takes any finite number that a float holds, e.g. 3000000000.)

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

  // Configuration (the garrison command, tests) ---------------------------------------------------
  // Replaces the source with the file's values. A missing file or malformed JSON gives a warning
  // naming the file and leaves the source empty; returns whether the file was taken.
  bool LoadFile(const std::string& path);
  // The same for JSON text; `source_name` names it in warnings.
  bool LoadJsonText(const std::string& text, const std::string& source_name);
  // Back to the empty source.
  void Clear();
  const std::string& SourceName() const;  // "(none)" while empty

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace garrison
