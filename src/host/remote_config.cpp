/*
 * Keeps one JSON object of remote values and answers typed reads from it, giving the caller's
 * default when a key is absent, null or holds something the asked type cannot take. Loading runs
 * from LoadFile through LoadJsonText to Take, and a failure at any of these steps leaves the store
 * empty instead of keeping the previous values. The typed getters look a key up with Find and hand
 * unusable values to Reject, which only warns; each getter returns the default itself.
 */
#include "platform/remote_config.h"

#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "host/json_limits.h"
#include "host/service_warning.h"
#include "platform/input_file.h"
#include "platform/strict_number.h"

namespace garrison {
namespace {

using Json = nlohmann::json;

constexpr const char* kNoSource = "(none)";

// Counted in bytes. A string of 49 bytes or more is cut to its first 45, and the dots follow the
// closing quote.
constexpr std::size_t kShownLength = 48;

std::string Count(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// A short description of a rejected value. Only its outer layer is looked at: printing a whole
// array or object would walk all of it, however large or deep the source made it.
std::string Shown(const Json& value) {
  if (value.is_array()) return "an array of " + Count(value.size(), "value", "values");
  if (value.is_object()) return "an object of " + Count(value.size(), "key", "keys");
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    if (text.size() > kShownLength) {
      // The cut may fall inside a multi-byte UTF-8 character. The replace handler writes a
      // substitute for the broken bytes, where the default strict handler would throw.
      return Json(text.substr(0, kShownLength - 3)).dump(-1, ' ', false, Json::error_handler_t::replace) +
             "...";
    }
  }
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Without a precision argument, to_chars gives the shortest text that reads back as the same
// float, so 0.1f is shown as 0.1 and not as a long expansion.
std::string FloatText(float value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

}  // namespace

struct RemoteConfig::Impl {
  Json values = Json::object();
  std::string source = kNoSource;
  // Each bad value is reported once per kind of read, not on every scene load.
  mutable std::set<std::pair<std::string, std::string>> reported;

  // A null value counts as absent, so the getters and HasKey agree on it. The pointer leads into
  // `values` and must not be kept across a load or Clear.
  const Json* Find(const std::string& key) const {
    auto it = values.find(key);
    if (it == values.end() || it->is_null()) return nullptr;
    return &*it;
  }

  void Reject(const std::string& key, const Json& value, const std::string& wanted, const std::string& why,
              const std::string& default_text) const {
    // The pair is the key and the wanted type: a key misread as both int and bool warns twice,
    // while repeated int reads warn once.
    if (!reported.insert({key, wanted}).second) return;
    ServiceWarning("remote config '" + source + "': key '" + key + "' holds " + Shown(value) + ", " + why +
                   "; the default " + default_text + " is used");
  }

  // Forgets the earlier reports first, so bad values in the new source are announced again even
  // under keys already reported. Valid JSON that is not an object, such as [1, 2], empties the
  // store and returns false.
  bool Take(Json parsed, const std::string& name) {
    reported.clear();
    if (!parsed.is_object()) {
      values = Json::object();
      source = kNoSource;
      ServiceWarning("remote config '" + name +
                         "' is not a JSON object of key -> value; every remote value uses its default",
                     WarningAudience::User);
      return false;
    }
    values = std::move(parsed);
    source = name;
    // Null entries stay in `values`, where Find hides them; this pass only tells about them once
    // per load.
    for (auto it = values.begin(); it != values.end(); ++it) {
      if (it->is_null())
        ServiceWarning("remote config '" + name + "': key '" + it.key() + "' is null; it is ignored");
    }
    return true;
  }
};

RemoteConfig::RemoteConfig(Engine& /*engine*/) : impl_(std::make_unique<Impl>()) {}

// Defined here because unique_ptr can delete Impl only where that type is complete.
RemoteConfig::~RemoteConfig() = default;

float RemoteConfig::GetFloat(const std::string& key, float default_value) const {
  const Json* v = impl_->Find(key);
  if (!v) return default_value;
  const std::string fallback = FloatText(default_value);
  if (v->is_number()) {
    const double d = v->get<double>();
    // The range is tested in double before narrowing, since converting an out-of-range double to
    // float is undefined. 1e39 is refused because the largest float is about 3.4e38; an integer
    // such as 3 passes and becomes 3.0f.
    if (d >= -static_cast<double>(std::numeric_limits<float>::max()) &&
        d <= static_cast<double>(std::numeric_limits<float>::max())) {
      return static_cast<float>(d);
    }
    impl_->Reject(key, *v, "float", "which is outside the range of a float", fallback);
    return default_value;
  }
  if (v->is_string()) {
    if (auto parsed = ParseStrictFloat(v->get_ref<const std::string&>())) return *parsed;
    impl_->Reject(key, *v, "float", "which is not a decimal number", fallback);
    return default_value;
  }
  impl_->Reject(key, *v, "float", "which is not a number", fallback);
  return default_value;
}

int RemoteConfig::GetInt(const std::string& key, int default_value) const {
  const Json* v = impl_->Find(key);
  if (!v) return default_value;
  const std::string fallback = std::to_string(default_value);
  // True for signed and unsigned storage alike. 2147483648 is one above the largest int, so it
  // fails the test below and the default is returned instead of a wrapped negative number.
  if (v->is_number_integer()) {
    // Unsigned values above INT64_MAX compare correctly through the unsigned accessor.
    const bool fits =
        v->is_number_unsigned()
            ? v->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
            : v->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                  v->get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (fits) return static_cast<int>(v->get<std::int64_t>());
    impl_->Reject(key, *v, "int", "which is outside the range of an int", fallback);
    return default_value;
  }
  // A number stored as a float is refused even if its value is whole, as with 3.0; nothing is
  // rounded or truncated.
  if (v->is_number_float()) {
    impl_->Reject(key, *v, "int", "which is not a whole number written as one", fallback);
    return default_value;
  }
  if (v->is_string()) {
    if (auto parsed = ParseStrictInt(v->get_ref<const std::string&>())) return *parsed;
    impl_->Reject(key, *v, "int", "which is not a decimal integer in the range of an int", fallback);
    return default_value;
  }
  impl_->Reject(key, *v, "int", "which is not an integer", fallback);
  return default_value;
}

// Accepts a JSON boolean or exactly the strings "true" and "false". The numbers 0 and 1, or "True"
// with a capital, are rejected and give the default.
bool RemoteConfig::GetBool(const std::string& key, bool default_value) const {
  const Json* v = impl_->Find(key);
  if (!v) return default_value;
  if (v->is_boolean()) return v->get<bool>();
  if (v->is_string()) {
    const std::string& text = v->get_ref<const std::string&>();
    if (text == "true") return true;
    if (text == "false") return false;
  }
  impl_->Reject(key, *v, "bool", "which is not true or false", default_value ? "true" : "false");
  return default_value;
}

std::string RemoteConfig::GetString(const std::string& key, const std::string& default_value) const {
  const Json* v = impl_->Find(key);
  if (!v) return default_value;
  if (v->is_string()) return v->get<std::string>();
  // Numbers and booleans are returned as their JSON text, so 5 reads as "5" and true as "true".
  // Arrays and objects are rejected below.
  if (v->is_number() || v->is_boolean()) return v->dump();
  impl_->Reject(key, *v, "text", "which is not a text", "\"" + default_value + "\"");
  return default_value;
}

// Says only that a value other than null exists. A typed read of the same key can still return its
// default if the value does not suit the type.
bool RemoteConfig::HasKey(const std::string& key) const {
  return impl_->Find(key) != nullptr;
}

bool RemoteConfig::LoadFile(const std::string& path) {
  const InputFileText file = ReadInputFile(path);
  if (!file.Ok()) {
    // Values from an earlier successful load are dropped too, which keeps the promise in the
    // warning that every value uses its default.
    Clear();
    ServiceWarning("remote config file '" + path + "' cannot be read: it " + file.error +
                       "; every remote value uses its default",
                   WarningAudience::User);
    return false;
  }
  return LoadJsonText(file.text, path);
}

bool RemoteConfig::LoadJsonText(const std::string& text, const std::string& source_name) {
  Json parsed;
  std::string error;
  if (!ParseLimitedJson(text, parsed, error)) {
    Clear();
    ServiceWarning("remote config '" + source_name + "' is not valid JSON (" + error +
                       "); every remote value uses its default",
                   WarningAudience::User);
    return false;
  }
  return impl_->Take(std::move(parsed), source_name);
}

// Also forgets which values were reported, so a later load starts with a full set of warnings.
void RemoteConfig::Clear() {
  impl_->values = Json::object();
  impl_->source = kNoSource;
  impl_->reported.clear();
}

// Refers to the live member: its text changes with the next load or Clear, so copy it to keep it.
const std::string& RemoteConfig::SourceName() const {
  return impl_->source;
}

}  // namespace garrison
