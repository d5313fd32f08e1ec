#include "platform/json.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unordered_set>

#include "host/json_limits.h"

namespace garrison {

const JsonValue* JsonValue::Find(std::string_view key) const {
  for (const auto& [name, value] : members_) {
    if (name == key) return &value;
  }
  return nullptr;
}

const char* JsonValue::TypeName(Type type) {
  switch (type) {
    case Type::Null:
      return "null";
    case Type::Bool:
      return "a boolean";
    case Type::Integer:
      return "an integer";
    case Type::Float:
      return "a number";
    case Type::String:
      return "a string";
    case Type::Array:
      return "an array";
    case Type::Object:
      return "an object";
  }
  return "?";
}

JsonValue JsonValue::Bool(bool value) {
  JsonValue v;
  v.type_ = Type::Bool;
  v.bool_ = value;
  return v;
}
JsonValue JsonValue::Integer(std::int64_t value) {
  JsonValue v;
  v.type_ = Type::Integer;
  v.integer_ = value;
  return v;
}
JsonValue JsonValue::Float(double value) {
  JsonValue v;
  v.type_ = Type::Float;
  v.float_ = value;
  return v;
}
JsonValue JsonValue::String(std::string value) {
  JsonValue v;
  v.type_ = Type::String;
  v.string_ = std::move(value);
  return v;
}
JsonValue JsonValue::Array(std::vector<JsonValue> items) {
  JsonValue v;
  v.type_ = Type::Array;
  v.items_ = std::move(items);
  return v;
}
JsonValue JsonValue::Object(std::vector<std::pair<std::string, JsonValue>> members) {
  JsonValue v;
  v.type_ = Type::Object;
  v.members_ = std::move(members);
  return v;
}

namespace {

// Builds the tree straight from the parser's events, which lets a repeated key be refused
// (nlohmann's own tree would keep one of the two silently).
class TreeBuilder : public nlohmann::json_sax<nlohmann::json> {
 public:
  JsonValue root;
  std::string error;

  bool null() override { return Put(JsonValue::Null()); }
  bool boolean(bool value) override { return Put(JsonValue::Bool(value)); }
  bool number_integer(number_integer_t value) override { return Put(JsonValue::Integer(value)); }
  bool number_unsigned(number_unsigned_t value) override {
    if (value > static_cast<number_unsigned_t>(INT64_MAX))
      return Put(JsonValue::Float(static_cast<double>(value)));
    return Put(JsonValue::Integer(static_cast<std::int64_t>(value)));
  }
  bool number_float(number_float_t value, const string_t&) override { return Put(JsonValue::Float(value)); }
  bool string(string_t& value) override { return Put(JsonValue::String(value)); }
  bool binary(binary_t&) override { return Fail("binary values are not JSON"); }
  bool start_object(std::size_t) override {
    if (open_.size() >= MAX_JSON_DEPTH) return TooDeep();
    Put(JsonValue::Object());
    open_.push_back(last_);
    keys_.emplace_back();
    return true;
  }
  bool key(string_t& name) override {
    // A set per open object: searching the members instead would make an object of n keys cost
    // n * n comparisons (minutes for a file of 100,000 keys).
    if (!keys_.back().insert(name).second)
      return Fail("the key \"" + name + "\" appears twice in one object");
    pending_key_ = name;
    return true;
  }
  bool end_object() override {
    open_.pop_back();
    keys_.pop_back();
    return true;
  }
  bool start_array(std::size_t) override {
    if (open_.size() >= MAX_JSON_DEPTH) return TooDeep();
    Put(JsonValue::Array());
    open_.push_back(last_);
    return true;
  }
  bool end_array() override {
    open_.pop_back();
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
    // nlohmann's message already holds "at line L, column C".
    std::string what = ex.what();
    const std::string prefix = "] ";
    const auto at = what.find(prefix);
    return Fail(at == std::string::npos ? what : what.substr(at + prefix.size()));
  }

 private:
  // The tree is freed recursively: the limit keeps a hostile or broken file from exhausting the stack.
  bool TooDeep() { return Fail(JsonTooDeepMessage()); }

  bool Put(JsonValue value) {
    if (open_.empty()) {
      root = std::move(value);
      last_ = &root;
    } else if (open_.back()->IsArray()) {
      auto& items = open_.back()->MutableItems();
      items.push_back(std::move(value));
      last_ = &items.back();
    } else {
      auto& members = open_.back()->MutableMembers();
      members.emplace_back(pending_key_, std::move(value));
      last_ = &members.back().second;
    }
    return true;
  }
  bool Fail(std::string message) {
    if (error.empty()) error = std::move(message);
    return false;
  }

  // Containers being filled; pointers stay valid because a container only grows while it is the
  // innermost open one, and its parent's vector does not change meanwhile.
  std::vector<JsonValue*> open_;
  std::vector<std::unordered_set<std::string>> keys_;  // the keys seen so far in each open object
  JsonValue* last_ = nullptr;
  std::string pending_key_;
};

}  // namespace

JsonParseResult ParseJson(std::string_view text) {
  TreeBuilder builder;
  JsonParseResult result;
  const bool ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
  if (!ok || !builder.error.empty()) {
    result.error = builder.error.empty() ? "malformed JSON" : builder.error;
    return result;
  }
  result.ok = true;
  result.value = std::move(builder.root);
  return result;
}

JsonParseResult ParseJsonFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    JsonParseResult result;
    result.error = path + ": cannot be read";
    return result;
  }
  std::ostringstream text;
  text << in.rdbuf();
  JsonParseResult result = ParseJson(text.str());
  if (!result.ok) result.error = path + ": " + result.error;
  return result;
}

}  // namespace garrison
