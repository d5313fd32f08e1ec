#pragma once
// A parsed JSON document as a plain tree, so that game code and content can read data files
// without knowing the parser behind it. Object members keep the order of the file, and a key that
// appears twice in one object is a parse error (a designer's copy-paste slip should not silently
// win or lose).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace garrison {

class JsonValue {
 public:
  enum class Type { Null, Bool, Integer, Float, String, Array, Object };

  Type GetType() const { return type_; }
  bool IsNull() const { return type_ == Type::Null; }
  bool IsBool() const { return type_ == Type::Bool; }
  bool IsInteger() const { return type_ == Type::Integer; }
  // Integers count as numbers too: 2 is a valid value for a float field.
  bool IsNumber() const { return type_ == Type::Integer || type_ == Type::Float; }
  bool IsString() const { return type_ == Type::String; }
  bool IsArray() const { return type_ == Type::Array; }
  bool IsObject() const { return type_ == Type::Object; }

  bool AsBool() const { return bool_; }
  std::int64_t AsInteger() const { return integer_; }
  double AsNumber() const { return type_ == Type::Integer ? static_cast<double>(integer_) : float_; }
  const std::string& AsString() const { return string_; }
  const std::vector<JsonValue>& Items() const { return items_; }
  const std::vector<std::pair<std::string, JsonValue>>& Members() const { return members_; }
  // The member with this key, or null when there is none (or this is not an object).
  const JsonValue* Find(std::string_view key) const;

  // "an integer", "a string", ... for messages.
  static const char* TypeName(Type type);
  const char* TypeName() const { return TypeName(type_); }

  static JsonValue Null() { return JsonValue(); }
  static JsonValue Bool(bool value);
  static JsonValue Integer(std::int64_t value);
  static JsonValue Float(double value);
  static JsonValue String(std::string value);
  static JsonValue Array(std::vector<JsonValue> items = {});
  static JsonValue Object(std::vector<std::pair<std::string, JsonValue>> members = {});
  std::vector<JsonValue>& MutableItems() { return items_; }
  std::vector<std::pair<std::string, JsonValue>>& MutableMembers() { return members_; }

 private:
  Type type_ = Type::Null;
  bool bool_ = false;
  std::int64_t integer_ = 0;
  double float_ = 0.0;
  std::string string_;
  std::vector<JsonValue> items_;
  std::vector<std::pair<std::string, JsonValue>> members_;
};

// The deepest nesting any JSON the game reads may have (data files, remote configuration, build
// settings): far deeper than any real file, and shallow enough that code walking a tree
// recursively (freeing it, printing it) cannot exhaust the stack.
inline constexpr std::size_t MAX_JSON_DEPTH = 256;

struct JsonParseResult {
  bool ok = false;
  JsonValue value;
  std::string error;  // empty when ok; otherwise says where and what (line and column when known)
};

JsonParseResult ParseJson(std::string_view text);
// Reads and parses a file; a missing or unreadable file is an error naming the path.
JsonParseResult ParseJsonFile(const std::string& path);

}  // namespace garrison
