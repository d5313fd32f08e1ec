#pragma once
// Strict reading of authored data files. Every content kind reads its assets through
// ObjectReader, which checks each field as it is read and, at Finish(), refuses the fields nobody
// asked for; all problems are collected (not thrown) with the file, the asset and the field they
// belong to, so one load reports every mistake of a broken content set at once.
//
// A data file holds the assets of one kind (or of one world):
//   { "kind": "int_ref", "assets": [ { "id": "current_base_level", "value": 1 }, ... ] }
// Ids are unique per kind. A field naming another asset is read with Ref(), which records the
// reference; ContentReferences::Check() later reports the ones whose target does not exist.

#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json.h"

namespace garrison::content {

struct ContentError {
  ContentError() = default;
  ContentError(std::string file_, std::string asset_, std::string field_, std::string message_,
               std::string owner_ = "asset", std::string entity_ = {}, std::string component_ = {})
      : file(std::move(file_)),
        asset(std::move(asset_)),
        field(std::move(field_)),
        message(std::move(message_)),
        owner(std::move(owner_)),
        entity(std::move(entity_)),
        component(std::move(component_)) {}

  std::string file;
  std::string asset;  // the id of the asset, template or scene; empty for problems with the file itself
  std::string field;  // dotted path inside it, e.g. "bases[2].spawn_point"; may be empty
  std::string message;
  std::string owner = "asset";  // what `asset` names: "asset", "template" or "scene"
  std::string entity;           // inside a template or scene: the entity's path, when known
  std::string component;        // and the component kind
  // "content/data/int_refs.json: asset \"level\", field \"value\": expected ..."
  // "content/data/templates/door.json: template \"door\", entity \"Exit Door/Wall\", component
  //  BaseLevelCheck, field \"CurrentBaseLevel\": no asset has the id \"levle\""
  std::string Text() const;
};

class ContentErrors {
 public:
  void Add(ContentError error) { errors_.push_back(std::move(error)); }
  bool Empty() const { return errors_.empty(); }
  std::size_t Count() const { return errors_.size(); }
  const std::vector<ContentError>& All() const { return errors_; }
  // One line per error, at most MAX_REPORTED_PER_FILE for each file and then a count of the rest:
  // a file gone wrong everywhere (a thousand unknown fields) would bury the other files' lines.
  std::string Report() const;
  static constexpr std::size_t MAX_REPORTED_PER_FILE = 20;

 private:
  std::vector<ContentError> errors_;
};

// A reference from one asset's field to another asset, checked once everything is loaded.
struct PendingReference {
  std::string file, asset, field;
  std::string kind;  // the kind the target must be of
  std::string id;
};

class ContentReferences {
 public:
  void Add(PendingReference reference) { pending_.push_back(std::move(reference)); }
  // `exists(kind, id)` says whether an asset of that kind and id was loaded.
  void Check(const std::function<bool(const std::string&, const std::string&)>& exists,
             ContentErrors& errors) const;

 private:
  std::vector<PendingReference> pending_;
};

class ObjectReader {
 public:
  // `object` must outlive the reader. `path` is the field path of this object inside the asset.
  ObjectReader(const JsonValue& object, std::string file, std::string asset, std::string path,
               ContentErrors& errors, ContentReferences* references = nullptr);

  // Required fields: a missing one or one of the wrong type is an error and the fallback of the
  // type (0, false, "", zero vector) is returned so reading can go on.
  int Int(std::string_view field);
  float Float(std::string_view field);
  bool Bool(std::string_view field);
  std::string String(std::string_view field);
  glm::vec3 Vec3(std::string_view field);  // [x, y, z]
  glm::vec2 Vec2(std::string_view field);  // [x, y]

  // Optional fields: absent gives `fallback`; present with the wrong type is still an error.
  int Int(std::string_view field, int fallback);
  float Float(std::string_view field, float fallback);
  bool Bool(std::string_view field, bool fallback);
  std::string String(std::string_view field, std::string fallback);
  glm::vec3 Vec3(std::string_view field, glm::vec3 fallback);

  // The id of another asset of `kind` (a string); recorded for the dangling-id check.
  std::string Ref(std::string_view field, std::string_view kind);
  std::optional<std::string> OptionalRef(std::string_view field, std::string_view kind);

  // Nested object, and arrays of objects or of plain values. The nested readers report under
  // "field" and "field[i]"; call Finish() on each of them too.
  ObjectReader Object(std::string_view field);
  std::vector<ObjectReader> Objects(std::string_view field);
  std::vector<std::string> Strings(std::string_view field);
  std::vector<int> Ints(std::string_view field);

  bool Has(std::string_view field) const;
  // Counts a field as read without reading it (another reader judges it).
  void Skip(std::string_view field) { read_.emplace(field); }
  // Reports a problem with a field (e.g. a value outside its range).
  void Error(std::string_view field, std::string message);
  // Range checks of values already read: report and give the clamped value.
  int AtLeast(std::string_view field, int value, int minimum);
  float AtLeast(std::string_view field, float value, float minimum);
  int AtMost(std::string_view field, int value, int maximum);

  // Reports every member that no read asked for. Call once, after all reads.
  void Finish();

  // What the reader's errors call their owner ("asset" unless set); nested readers inherit it.
  void SetOwner(std::string owner) { owner_ = std::move(owner); }

  const JsonValue& Json() const { return *object_; }
  const std::string& File() const { return file_; }
  const std::string& Asset() const { return asset_; }
  ContentErrors& Errors() const { return *errors_; }

 private:
  const JsonValue* Lookup(std::string_view field, bool required, const char* expected);
  std::string FieldPath(std::string_view field) const;
  void WrongType(std::string_view field, const char* expected, const JsonValue& found);
  std::optional<float> ReadFloat(std::string_view field, const JsonValue& value);
  std::optional<int> ReadInt(std::string_view field, const JsonValue& value);
  std::optional<glm::vec3> ReadVec3(std::string_view field, const JsonValue& value);
  bool ReadBool(std::string_view field, bool fallback, bool required);

  const JsonValue* object_;
  std::string file_;
  std::string asset_;
  std::string owner_ = "asset";
  std::string path_;
  ContentErrors* errors_;
  ContentReferences* references_;
  std::set<std::string, std::less<>> read_;
};

// Walks a data file of the shape above: checks "kind" against `expected_kind`, that "assets" is
// an array of objects each with a unique non-empty string "id", and calls `read` for each asset
// with a reader positioned on it ("id" already consumed). Returns false when the file itself is
// unusable (its errors are in `errors`).
bool ReadDataFile(const JsonValue& document, const std::string& file, std::string_view expected_kind,
                  ContentErrors& errors, ContentReferences& references,
                  const std::function<void(const std::string& id, ObjectReader& reader)>& read);

}  // namespace garrison::content
