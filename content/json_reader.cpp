/*
 * Turns parsed JSON values into typed fields while collecting every problem in a shared error list
 * instead of stopping at the first. ReadDataFile checks the outer object and gives the callback
 * one ObjectReader per asset; the reader's typed getters go through Lookup, which remembers the
 * requested names, and Finish compares the object's members with that record. A getter that fails
 * reports the problem and still returns a usable value, so the caller reads on. Ids read by Ref go
 * to a separate list, whose Check has to wait until the possible targets are loaded.
 */
#include "json_reader.h"

#include <cmath>
#include <limits>
#include <unordered_map>

namespace garrison::content {

// Builds the line from outside to inside and leaves out empty parts, so a problem with the file
// itself reads just "file: message". The owner word appears only together with an asset id.
std::string ContentError::Text() const {
  std::string text = file;
  if (!asset.empty()) text += ": " + owner + " \"" + asset + "\"";
  if (!entity.empty()) text += ", entity \"" + entity + "\"";
  if (!component.empty()) text += ", component " + component;
  if (!field.empty()) text += ", field \"" + field + "\"";
  return text + ": " + message;
}

// Error lines keep the order in which the problems were added, and the counts of hidden ones
// follow after all of them. With the limit of 20, a file with 23 problems gives 20 lines and then
// "3 more problems not shown".
std::string ContentErrors::Report() const {
  struct FileCount {
    std::string file;
    std::size_t total = 0;
  };
  std::string report;
  std::vector<FileCount> files;  // in the order of their first problem
  std::unordered_map<std::string, std::size_t> index_of_file;
  for (const ContentError& error : errors_) {
    // The index offered is the slot the next push_back fills; for a file already known,
    // try_emplace leaves the stored index alone.
    auto [it, added] = index_of_file.try_emplace(error.file, files.size());
    if (added) files.push_back({error.file});
    // The total grows even when the line is suppressed, since the summary below subtracts the
    // limit from it.
    if (++files[it->second].total <= MAX_REPORTED_PER_FILE) report += error.Text() + "\n";
  }
  for (const FileCount& count : files) {
    if (count.total > MAX_REPORTED_PER_FILE) {
      report += count.file + ": " + std::to_string(count.total - MAX_REPORTED_PER_FILE) +
                " more problems not shown\n";
    }
  }
  return report;
}

// Tests each recorded reference on its own, so two fields naming the same missing id give two
// errors, each with its own file, asset and field.
void ContentReferences::Check(const std::function<bool(const std::string&, const std::string&)>& exists,
                              ContentErrors& errors) const {
  for (const PendingReference& ref : pending_) {
    if (!exists(ref.kind, ref.id)) {
      errors.Add({ref.file, ref.asset, ref.field, "no " + ref.kind + " asset has the id \"" + ref.id + "\""});
    }
  }
}

// Keeps pointers to the JSON object, the error list and the reference list, so all of them must
// outlive the reader. The reference list may be null; Ref then returns ids without recording them.
ObjectReader::ObjectReader(const JsonValue& object, std::string file, std::string asset, std::string path,
                           ContentErrors& errors, ContentReferences* references)
    : object_(&object),
      file_(std::move(file)),
      asset_(std::move(asset)),
      path_(std::move(path)),
      errors_(&errors),
      references_(references) {}

// Joins the reader's position and the field: path "bases[2]" with field "spawn_point" gives
// "bases[2].spawn_point". An empty field stands for the object itself and gives the path alone,
// without a trailing dot.
std::string ObjectReader::FieldPath(std::string_view field) const {
  if (path_.empty()) return std::string(field);
  if (field.empty()) return path_;
  return path_ + "." + std::string(field);
}

void ObjectReader::Error(std::string_view field, std::string message) {
  errors_->Add({file_, asset_, FieldPath(field), std::move(message), owner_});
}

void ObjectReader::WrongType(std::string_view field, const char* expected, const JsonValue& found) {
  Error(field, std::string("expected ") + expected + ", found " + found.TypeName());
}

bool ObjectReader::Has(std::string_view field) const {
  return object_->Find(field) != nullptr;
}

// Notes the name before looking for it, so a field that is present with a wrong type is reported
// once for its type and not again by Finish as unknown. A null result means absent; it has been
// reported only if the field was required.
const JsonValue* ObjectReader::Lookup(std::string_view field, bool required, const char* expected) {
  read_.emplace(field);
  const JsonValue* value = object_->Find(field);
  if (value == nullptr && required)
    Error(field, std::string("missing required value (expected ") + expected + ")");
  return value;
}

std::optional<int> ObjectReader::ReadInt(std::string_view field, const JsonValue& value) {
  if (!value.IsInteger()) {
    WrongType(field, "an integer", value);
    return std::nullopt;
  }
  const std::int64_t v = value.AsInteger();
  // Compared while still 64 bits wide, because narrowing first would hide the overflow: 3000000000
  // is above the int maximum of 2147483647 and is refused here.
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
    Error(field, "integer " + std::to_string(v) + " is out of range");
    return std::nullopt;
  }
  return static_cast<int>(v);
}

std::optional<float> ObjectReader::ReadFloat(std::string_view field, const JsonValue& value) {
  if (!value.IsNumber()) {
    WrongType(field, "a number", value);
    return std::nullopt;
  }
  const double v = value.AsNumber();
  // A finite double can still be too large for a float, such as 1e39 against a maximum near
  // 3.4e38, and converting it would be undefined behaviour.
  if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) {
    Error(field, "number is out of range");
    return std::nullopt;
  }
  return static_cast<float>(v);
}

// Gives a whole vector or nothing: the first bad component ends the read, so callers never mix
// authored numbers with their fallback. Components are reported as "field[0]" to "field[2]".
std::optional<glm::vec3> ObjectReader::ReadVec3(std::string_view field, const JsonValue& value) {
  if (!value.IsArray() || value.Items().size() != 3) {
    Error(field,
          std::string("expected an array of three numbers [x, y, z], found ") +
              (value.IsArray() ? "an array of " + std::to_string(value.Items().size()) : value.TypeName()));
    return std::nullopt;
  }
  glm::vec3 out{0.0f};
  for (int i = 0; i < 3; ++i) {
    const auto component = ReadFloat(std::string(field) + "[" + std::to_string(i) + "]", value.Items()[i]);
    if (!component) return std::nullopt;
    out[i] = *component;
  }
  return out;
}

int ObjectReader::Int(std::string_view field) {
  const JsonValue* value = Lookup(field, true, "an integer");
  return value ? ReadInt(field, *value).value_or(0) : 0;
}
float ObjectReader::Float(std::string_view field) {
  const JsonValue* value = Lookup(field, true, "a number");
  return value ? ReadFloat(field, *value).value_or(0.0f) : 0.0f;
}
bool ObjectReader::Bool(std::string_view field) {
  return ReadBool(field, false, true);
}
std::string ObjectReader::String(std::string_view field) {
  const JsonValue* value = Lookup(field, true, "a string");
  if (!value) return {};
  if (!value->IsString()) {
    WrongType(field, "a string", *value);
    return {};
  }
  return value->AsString();
}
glm::vec3 ObjectReader::Vec3(std::string_view field) {
  const JsonValue* value = Lookup(field, true, "[x, y, z]");
  return value ? ReadVec3(field, *value).value_or(glm::vec3(0.0f)) : glm::vec3(0.0f);
}
// Unlike Vec3, a bad component becomes 0 by itself and the other is still read, so [1, "a"]
// reports "field[1]" and returns (1, 0).
glm::vec2 ObjectReader::Vec2(std::string_view field) {
  const JsonValue* value = Lookup(field, true, "[x, y]");
  if (!value) return glm::vec2(0.0f);
  if (!value->IsArray() || value->Items().size() != 2) {
    Error(field, std::string("expected an array of two numbers [x, y], found ") + value->TypeName());
    return glm::vec2(0.0f);
  }
  glm::vec2 out{0.0f};
  for (int i = 0; i < 2; ++i) {
    out[i] = ReadFloat(std::string(field) + "[" + std::to_string(i) + "]", value->Items()[i]).value_or(0.0f);
  }
  return out;
}

int ObjectReader::Int(std::string_view field, int fallback) {
  const JsonValue* value = Lookup(field, false, "an integer");
  return value ? ReadInt(field, *value).value_or(fallback) : fallback;
}
float ObjectReader::Float(std::string_view field, float fallback) {
  const JsonValue* value = Lookup(field, false, "a number");
  return value ? ReadFloat(field, *value).value_or(fallback) : fallback;
}
bool ObjectReader::Bool(std::string_view field, bool fallback) {
  return ReadBool(field, fallback, false);
}
// Shared by both Bool overloads. The required one passes false as fallback, so a missing or
// mistyped flag reads as false there.
bool ObjectReader::ReadBool(std::string_view field, bool fallback, bool required) {
  const JsonValue* value = Lookup(field, required, "a boolean");
  if (!value) return fallback;
  if (!value->IsBool()) {
    WrongType(field, "a boolean", *value);
    return fallback;
  }
  return value->AsBool();
}
std::string ObjectReader::String(std::string_view field, std::string fallback) {
  const JsonValue* value = Lookup(field, false, "a string");
  if (!value) return fallback;
  if (!value->IsString()) {
    WrongType(field, "a string", *value);
    return fallback;
  }
  return value->AsString();
}
glm::vec3 ObjectReader::Vec3(std::string_view field, glm::vec3 fallback) {
  const JsonValue* value = Lookup(field, false, "[x, y, z]");
  return value ? ReadVec3(field, *value).value_or(fallback) : fallback;
}

// The target isn't looked up here, since it may be loaded later. An empty id is never recorded,
// which saves a second, misleading error about a missing target.
std::string ObjectReader::Ref(std::string_view field, std::string_view kind) {
  const std::string id = String(field);
  if (!id.empty() && references_) references_->Add({file_, asset_, FieldPath(field), std::string(kind), id});
  // String has already reported an absent or mistyped field, so only a string that is really empty
  // gets this message.
  if (id.empty() && Has(field) && object_->Find(field)->IsString()) Error(field, "the id is empty");
  return id;
}

// Absence is no error and gives nullopt. A present field follows the rules of Ref, so a bad one
// returns an empty string rather than nullopt.
std::optional<std::string> ObjectReader::OptionalRef(std::string_view field, std::string_view kind) {
  if (!Has(field)) {
    read_.emplace(field);
    return std::nullopt;
  }
  return Ref(field, kind);
}

ObjectReader ObjectReader::Object(std::string_view field) {
  // Static because the nested reader keeps a pointer to its object, which must stay valid after
  // this call returns.
  static const JsonValue kEmpty = JsonValue::Object();
  const JsonValue* value = Lookup(field, true, "an object");
  if (value && !value->IsObject()) {
    WrongType(field, "an object", *value);
    value = nullptr;
  }
  // When the object is missing or mistyped, the caller still gets a working reader over an empty
  // object. Required fields read from it are then reported as missing too, under this field's
  // path.
  ObjectReader nested(value ? *value : kEmpty, file_, asset_, FieldPath(field), *errors_, references_);
  nested.SetOwner(owner_);
  return nested;
}

// Elements that aren't objects are reported and left out, so the result can be shorter than the
// array. Paths keep the position in the file: if element 1 of three is bad, the second reader
// returned still reports under "field[2]".
std::vector<ObjectReader> ObjectReader::Objects(std::string_view field) {
  std::vector<ObjectReader> out;
  const JsonValue* value = Lookup(field, true, "an array of objects");
  if (!value) return out;
  if (!value->IsArray()) {
    WrongType(field, "an array of objects", *value);
    return out;
  }
  for (std::size_t i = 0; i < value->Items().size(); ++i) {
    const std::string item_field = std::string(field) + "[" + std::to_string(i) + "]";
    const JsonValue& item = value->Items()[i];
    if (!item.IsObject()) {
      WrongType(item_field, "an object", item);
      continue;
    }
    out.emplace_back(item, file_, asset_, FieldPath(item_field), *errors_, references_);
    out.back().SetOwner(owner_);
  }
  return out;
}

// Mistyped elements are reported and dropped, not replaced by empty strings, so an index into the
// result may differ from the index in the file.
std::vector<std::string> ObjectReader::Strings(std::string_view field) {
  std::vector<std::string> out;
  const JsonValue* value = Lookup(field, true, "an array of strings");
  if (!value) return out;
  if (!value->IsArray()) {
    WrongType(field, "an array of strings", *value);
    return out;
  }
  for (std::size_t i = 0; i < value->Items().size(); ++i) {
    const JsonValue& item = value->Items()[i];
    if (!item.IsString()) {
      WrongType(std::string(field) + "[" + std::to_string(i) + "]", "a string", item);
      continue;
    }
    out.push_back(item.AsString());
  }
  return out;
}

// Elements that are not integers, or don't fit an int, are reported by ReadInt and dropped; the
// rest keep their order.
std::vector<int> ObjectReader::Ints(std::string_view field) {
  std::vector<int> out;
  const JsonValue* value = Lookup(field, true, "an array of integers");
  if (!value) return out;
  if (!value->IsArray()) {
    WrongType(field, "an array of integers", *value);
    return out;
  }
  for (std::size_t i = 0; i < value->Items().size(); ++i) {
    if (auto v = ReadInt(std::string(field) + "[" + std::to_string(i) + "]", value->Items()[i]))
      out.push_back(*v);
  }
  return out;
}

int ObjectReader::AtLeast(std::string_view field, int value, int minimum) {
  if (value >= minimum) return value;
  Error(field, "must be at least " + std::to_string(minimum) + ", found " + std::to_string(value));
  return minimum;
}

// A NaN fails the comparison and so is reported and replaced by the minimum. The message prints
// six decimals: 0.25 against 0.5 reads "must be at least 0.500000, found 0.250000".
float ObjectReader::AtLeast(std::string_view field, float value, float minimum) {
  if (value >= minimum) return value;
  Error(field, "must be at least " + std::to_string(minimum) + ", found " + std::to_string(value));
  return minimum;
}

int ObjectReader::AtMost(std::string_view field, int value, int maximum) {
  if (value <= maximum) return value;
  Error(field, "must be at most " + std::to_string(maximum) + ", found " + std::to_string(value));
  return maximum;
}

// Looks only at this object's own members; nested readers keep their own record of names. A field
// read only under some condition must be read or passed to Skip in the other case, or it is
// reported here.
void ObjectReader::Finish() {
  for (const auto& [name, value] : object_->Members()) {
    if (!read_.contains(name)) Error(name, "unknown field");
  }
}

bool ReadDataFile(const JsonValue& document, const std::string& file, std::string_view expected_kind,
                  ContentErrors& errors, ContentReferences& references,
                  const std::function<void(const std::string& id, ObjectReader& reader)>& read) {
  if (!document.IsObject()) {
    errors.Add(
        {file, "", "",
         std::string("expected an object with \"kind\" and \"assets\", found ") + document.TypeName()});
    return false;
  }
  ObjectReader top(document, file, "", "", errors, &references);
  // The error list may already hold problems from elsewhere, so only growth from this point on
  // counts against this file.
  const std::size_t errors_before = errors.Count();
  const std::string kind = top.String("kind");
  // The value is dropped; reading it marks the field as known to Finish and still reports a note
  // that isn't a string.
  top.String("about", "");  // a note for designers, free text
  // A wrong kind is reported but doesn't stop the walk: the assets are still read as the expected
  // kind.
  if (!kind.empty() && kind != expected_kind) {
    top.Error("kind", "expected \"" + std::string(expected_kind) + "\", found \"" + kind + "\"");
  }
  std::vector<ObjectReader> assets = top.Objects("assets");
  top.Finish();
  // Gives up only if the outer object had a problem and no asset could be read. An unknown
  // top-level field beside a readable asset lets the walk go on, and an empty "assets" array
  // without errors counts as success.
  if (errors.Count() != errors_before && assets.empty()) return false;

  std::set<std::string, std::less<>> seen;
  for (std::size_t i = 0; i < assets.size(); ++i) {
    // This reader knows no asset id yet, so its errors name the place in the array, such as
    // "assets[3].id".
    ObjectReader& probe = assets[i];
    std::string id = probe.String("id");
    if (id.empty()) {
      if (probe.Has("id")) probe.Error("id", "the id is empty");
      continue;  // the missing id is reported; nothing else can be named
    }
    // A fresh reader carries the id and an empty path, so later errors name the asset and a field
    // relative to it. Its record of read names starts empty, hence the second read of "id" below.
    ObjectReader reader(probe.Json(), file, id, "", errors, &references);
    reader.String("id");
    // The first asset with an id wins; a later one is reported and never reaches the callback. The
    // set lives for this call, so it sees duplicates within one file only.
    if (!seen.insert(id).second) {
      reader.Error("id", "another " + std::string(expected_kind) + " asset in this file has the same id");
      continue;
    }
    read(id, reader);
    // Runs after the callback, which must have asked for every field it accepts by then. The
    // reader ends with this iteration, so the callback must not keep a reference to it.
    reader.Finish();
  }
  return true;
}

}  // namespace garrison::content
