/*
 * Reads authored JSON into the fields a component or asset describes. Describe calls back one
 * Visit method per field; each takes the member of that name, checks it and stores it, or reports
 * an error and leaves the field as it was. The same code serves two modes: while checking, paths
 * are resolved against the authored tree and references are merely verified, and while building
 * they are resolved to real entities and bound. Lists and records are read by nested readers that
 * share the context and scope but extend the path shown in errors. Unknown members can be found
 * only after Describe, from the names taken.
 */
#include "field_reader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "core/type_name.h"
#include "platform/entity.h"

namespace garrison::content {
namespace {

// A stream prints up to six significant digits without trailing zeros, so 0.5 reads "0.5" where
// std::to_string would give "0.500000".
std::string NumberText(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// An infinite bound stands for an open side and is left out of the text: 0 to infinity gives "must
// be at least 0", or "must be above 0" when the minimum is excluded, and 0 to 1 gives "must lie in
// 0..1".
std::string RangeText(Range range) {
  if (range.min_excluded && range.max == std::numeric_limits<double>::infinity())
    return "must be above " + NumberText(range.min);
  if (range.max == std::numeric_limits<double>::infinity()) return "must be at least " + NumberText(range.min);
  if (range.min == -std::numeric_limits<double>::infinity()) return "must be at most " + NumberText(range.max);
  return "must lie in " + NumberText(range.min) + ".." + NumberText(range.max);
}

// The children of one step of a path: "" and "." stay where they are.
std::vector<std::string_view> PathSteps(std::string_view path) {
  // The steps are views into the path, so the caller's string must outlive them. ".." has no
  // special meaning and is looked up as a name.
  std::vector<std::string_view> steps;
  while (!path.empty()) {
    // "a//./b" yields "a" and "b". Without a slash the search gives npos, substr takes the whole
    // rest, and the loop ends below.
    const std::size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    if (!step.empty() && step != ".") steps.push_back(step);
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return steps;
}

// Entity operations an action list may call without naming a component.
constexpr std::string_view ENTITY_OPERATIONS = "Activate, Deactivate";

// Collects the operations a kind describes.
class OperationCollector final : public FieldVisitor {
 public:
  explicit OperationCollector(std::map<std::string, OperationCall, std::less<>>& out) : out_(out) {}

 protected:
  // Describe visits a kind's fields along with its operations, so the field visits are answered by
  // doing nothing.
  void VisitBool(std::string_view, bool&) override {}
  void VisitInt(std::string_view, int&, Range) override {}
  void VisitFloat(std::string_view, float&, Range) override {}
  void VisitText(std::string_view, std::string&) override {}
  void VisitVec2(std::string_view, glm::vec2&) override {}
  void VisitVec3(std::string_view, glm::vec3&) override {}
  void VisitColor(std::string_view, Color&) override {}
  void VisitEnum(std::string_view, const EnumField&) override {}
  void VisitAsset(std::string_view, const AssetField&) override {}
  void VisitEntity(std::string_view, Handle<Entity>&) override {}
  void VisitComponent(std::string_view, const ComponentField&) override {}
  void VisitActions(std::string_view, ActionList&) override {}
  void VisitList(std::string_view, ListField&) override {}
  void VisitOperation(std::string_view name, OperationCall call) override {
    // If a kind describes the same name twice, emplace keeps the first.
    out_.emplace(std::string(name), std::move(call));
  }

 private:
  // std::less<> allows lookups by string_view without building a string.
  std::map<std::string, OperationCall, std::less<>>& out_;
};

}  // namespace

// ---- paths ----------------------------------------------------------------------------------

const ExpandedNode* PathScope::ResolveAuthored(std::string_view path) const {
  // Used while checking, before any entity exists. An empty path means the root in a template, but
  // gives null in a scene, which has no single top entity.
  const std::vector<std::string_view> steps = PathSteps(path);
  if (steps.empty()) return authored_is_scene ? nullptr : authored;
  const ExpandedNode* node = authored;
  for (std::string_view step : steps) {
    const ExpandedNode* next = nullptr;
    for (const ExpandedNode& child : node->children) {
      // Among siblings of the same name the first is taken, so a later one cannot be reached by
      // path.
      if (child.name == step) {
        next = &child;
        break;
      }
    }
    if (next == nullptr) return nullptr;
    node = next;
  }
  return node;
}

// The counterpart for real entities. In a scene the first step picks a top-level entity and the
// rest go down from it: "Base 1/Player Spawn Point" finds "Base 1" among the tops, then its child.
// In a template or instance all steps start from built_root.
Entity* PathScope::ResolveBuilt(std::string_view path) const {
  const std::vector<std::string_view> steps = PathSteps(path);
  std::size_t first = 0;
  Entity* entity = built_root;
  if (built_tops != nullptr) {
    if (steps.empty()) return nullptr;
    entity = nullptr;
    for (Entity* top : *built_tops) {
      if (top->Name() == steps[0]) {
        entity = top;
        break;
      }
    }
    first = 1;
  }
  // A step that finds nothing makes entity null and ends the loop, so a broken path gives null.
  for (std::size_t i = first; entity != nullptr && i < steps.size(); ++i)
    entity = entity->FindChild(std::string(steps[i]));
  return entity;
}

// ---- kinds ----------------------------------------------------------------------------------

KindCatalogue::Info& KindCatalogue::InfoOf(const core::ComponentKind& kind) {
  // Indexing creates an empty entry for a kind not seen before; the missing prototype marks it as
  // not yet described. Each kind is thus instantiated and described once, at first use.
  Info& info = infos_[&kind];
  if (!info.prototype) {
    info.prototype = kind.make_detached();
    OperationCollector collector(info.operations);
    info.prototype->Describe(collector);
  }
  return info;
}

// A detached component, shared by all callers, that stands in for real ones when a type has to be
// tested during the check. It should not be changed.
Component& KindCatalogue::Prototype(const core::ComponentKind& kind) {
  return *InfoOf(kind).prototype;
}

// Null means the kind has no operation of that name.
const OperationCall* KindCatalogue::FindOperation(const core::ComponentKind& kind, std::string_view name) {
  const Info& info = InfoOf(kind);
  const auto found = info.operations.find(name);
  return found == info.operations.end() ? nullptr : &found->second;
}

// For error messages. The map is sorted, so the names come out in alphabetical order however the
// kind describes them.
std::string KindCatalogue::OperationNames(const core::ComponentKind& kind) {
  std::string names;
  for (const auto& [name, call] : InfoOf(kind).operations) names += (names.empty() ? "" : ", ") + name;
  return names.empty() ? std::string("none") : names;
}

// ---- the reader -----------------------------------------------------------------------------

FieldReader::FieldReader(const JsonValue& object, ReadContext& context, const PathScope* scope,
                         FieldLocation where)
    : object_(&object), context_(&context), scope_(scope), where_(std::move(where)) {}

// Exactly one of object_ and element_ is set, and that decides how the reader works: a record
// looks up members by name, while a list element is itself the value. A record path ends in a dot
// so that a field name can follow it directly, as in "Shop.Price".
FieldReader::FieldReader(Nested nested, const JsonValue& json, std::string path, const FieldReader& parent)
    : object_(nested == Nested::Record ? &json : nullptr),
      element_(nested == Nested::ListElement ? &json : nullptr),
      element_path_(nested == Nested::ListElement ? path : std::string()),
      record_path_(nested == Nested::Record ? path + "." : std::string()),
      context_(parent.context_),
      scope_(parent.scope_),
      where_(parent.where_) {}

// The order matters: Describe fills taken_, and without it every member would be reported as
// unknown.
void FieldReader::Read(Component& component, std::initializer_list<std::string_view> reserved) {
  component.Describe(*this);
  ReportUnknown(reserved);
}

void FieldReader::Read(Asset& asset, std::initializer_list<std::string_view> reserved) {
  asset.Describe(*this);
  ReportUnknown(reserved);
}

void FieldReader::ReportUnknown(std::initializer_list<std::string_view> reserved) {
  // A list element has no members of its own at this level. When it is an object, the record
  // reader made for it does this check.
  if (object_ == nullptr) return;
  for (const auto& [name, value] : object_->Members()) {
    bool is_reserved = false;
    for (std::string_view r : reserved) is_reserved = is_reserved || r == name;
    // Catches misspelt names, which would otherwise leave a field at its default without a word.
    if (!is_reserved && !taken_.contains(name)) Error(name, "unknown field");
  }
}

// For a list element any name gives the element itself. Otherwise the name is noted even when the
// member is absent, and null tells the visitor to keep the current value. That is what lets an
// override give just a few fields and leave the rest to the template.
const JsonValue* FieldReader::Take(std::string_view name) {
  if (element_ != nullptr) return element_;
  taken_.emplace(name);
  return object_->Find(name);
}

std::string FieldReader::PathOf(std::string_view name) const {
  // An element ignores the name, since its path such as "Prices[2]" already points at the value.
  return element_ != nullptr ? element_path_ : record_path_ + std::string(name);
}

// Errors are collected in the shared context and reading goes on, so one pass can report many of
// them.
void FieldReader::Error(std::string_view name, std::string message) {
  context_->errors.Add({where_.file, where_.owner_id, PathOf(name), std::move(message), where_.owner, where_.entity,
                        where_.component});
}

void FieldReader::WrongType(std::string_view name, const char* expected, const JsonValue& found) {
  Error(name, std::string("expected ") + expected + ", found " + found.TypeName());
}

// Writes to out only when every test has passed, so callers can rely on the old value after false.
bool FieldReader::ReadNumber(std::string_view name, const JsonValue& value, Range range, double& out) {
  if (!value.IsNumber()) {
    WrongType(name, "a number", value);
    return false;
  }
  const double v = value.AsNumber();
  // The callers narrow the result to float. A number such as 1e39 is finite as a double but too
  // large for a float, so it is refused here.
  if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) {
    Error(name, "number is out of range");
    return false;
  }
  if (!range.Contains(v)) {
    Error(name, RangeText(range) + ", found " + NumberText(v));
    return false;
  }
  out = v;
  return true;
}

// Stops at the first bad number, by which time earlier ones may already be in out. Callers
// therefore pass a local array and copy it to the field only on success.
bool FieldReader::ReadFloats(std::string_view name, const JsonValue& value, std::size_t min_count,
                             std::size_t max_count, float* out) {
  // Items is asked only of an array; anything else counts as 0 and is caught by the test below.
  const std::size_t count = value.IsArray() ? value.Items().size() : 0;
  if (!value.IsArray() || count < min_count || count > max_count) {
    const std::string shape = min_count == max_count ? "an array of " + std::to_string(min_count) + " numbers"
                                                     : "an array of " + std::to_string(min_count) + " to " +
                                                           std::to_string(max_count) + " numbers";
    Error(name, "expected " + shape + ", found " +
                    (value.IsArray() ? "an array of " + std::to_string(count) : value.TypeName()));
    return false;
  }
  for (std::size_t i = 0; i < count; ++i) {
    double v = 0.0;
    if (!ReadNumber(PathOf(name) + "[" + std::to_string(i) + "]", value.Items()[i], {}, v)) return false;
    out[i] = static_cast<float>(v);
  }
  return true;
}

void FieldReader::VisitBool(std::string_view name, bool& value) {
  const JsonValue* json = Take(name);
  if (json == nullptr) return;
  if (!json->IsBool()) return WrongType(name, "a boolean", *json);
  value = json->AsBool();
}

void FieldReader::VisitInt(std::string_view name, int& value, Range range) {
  const JsonValue* json = Take(name);
  if (json == nullptr) return;
  if (!json->IsInteger()) return WrongType(name, "an integer", *json);
  const std::int64_t v = json->AsInteger();
  // Tested in 64 bits before narrowing, so 3000000000 is reported instead of turning into some
  // other int.
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    return Error(name, "integer " + std::to_string(v) + " is out of range");
  if (!range.Contains(static_cast<double>(v)))
    return Error(name, RangeText(range) + ", found " + std::to_string(v));
  value = static_cast<int>(v);
}

void FieldReader::VisitFloat(std::string_view name, float& value, Range range) {
  const JsonValue* json = Take(name);
  double v = 0.0;
  // The range is tested on the double, before rounding to float.
  if (json != nullptr && ReadNumber(name, *json, range, v)) value = static_cast<float>(v);
}

// Does not go through ReadNumber, whose limit is the largest float: 1e300 is a valid value for
// this field.
void FieldReader::VisitDouble(std::string_view name, double& value, Range range) {
  const JsonValue* json = Take(name);
  if (json == nullptr) return;
  if (!json->IsNumber()) return WrongType(name, "a number", *json);
  const double v = json->AsNumber();
  if (!std::isfinite(v)) return Error(name, "number is out of range");
  if (!range.Contains(v)) return Error(name, RangeText(range) + ", found " + NumberText(v));
  value = v;
}

void FieldReader::VisitText(std::string_view name, std::string& value) {
  const JsonValue* json = Take(name);
  if (json == nullptr) return;
  if (!json->IsString()) return WrongType(name, "a string", *json);
  value = json->AsString();
}

void FieldReader::VisitVec2(std::string_view name, glm::vec2& value) {
  const JsonValue* json = Take(name);
  // Left uninitialised because it is read only after ReadFloats has filled both places.
  float v[2];
  if (json != nullptr && ReadFloats(name, *json, 2, 2, v)) value = {v[0], v[1]};
}

void FieldReader::VisitVec3(std::string_view name, glm::vec3& value) {
  const JsonValue* json = Take(name);
  float v[3];
  if (json != nullptr && ReadFloats(name, *json, 3, 3, v)) value = {v[0], v[1], v[2]};
}

// [r, g, b] or [r, g, b, a], each 0..1.
void FieldReader::VisitColor(std::string_view name, Color& value) {
  const JsonValue* json = Take(name);
  // The last entry is the alpha used when three numbers are given: [1, 0, 0] becomes an opaque
  // red.
  float v[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  if (json == nullptr || !ReadFloats(name, *json, 3, 4, v)) return;
  // Also covers the default alpha, which passes. The field is assigned after all four channels
  // have been accepted.
  for (float channel : v) {
    if (channel < 0.0f || channel > 1.0f) return Error(name, "colour channels lie in 0..1");
  }
  value = Color{v[0], v[1], v[2], v[3]};
}

void FieldReader::VisitEnum(std::string_view name, const EnumField& field) {
  const JsonValue* json = Take(name);
  if (json == nullptr) return;
  // Gathered while searching, so that a failed search has the list of valid names ready for its
  // message.
  std::string names;
  for (const EnumEntry& entry : field.entries) {
    if (json->IsString() && json->AsString() == entry.name) return field.Set(entry.value);
    names += (names.empty() ? "" : ", ") + std::string(entry.name);
  }
  if (!json->IsString()) return WrongType(name, ("one of the names " + names).c_str(), *json);
  Error(name, "\"" + json->AsString() + "\" is not one of: " + names);
}

void FieldReader::VisitAsset(std::string_view name, const AssetField& field) {
  const JsonValue* json = Take(name);
  if (json == nullptr) return;
  // An explicit null clears the reference, while leaving the member out keeps the current one. An
  // override can use this to remove an asset that the template set.
  if (json->IsNull()) return void(field.Set(nullptr));
  if (!json->IsString()) return WrongType(name, "an asset id", *json);
  const std::string& id = json->AsString();
  Asset* asset = context_->assets.FindAny(id);
  if (asset == nullptr) return Error(name, "no asset has the id \"" + id + "\"");
  // Set refuses an asset of the wrong type by returning false. The message then names both kinds,
  // falling back to the C++ type name where no kind is registered.
  if (!field.Set(asset)) {
    const core::AssetKind* found = context_->kinds.AssetOfType(typeid(*asset));
    const core::AssetKind* wanted = context_->kinds.AssetOfType(*field.type);
    Error(name, "the asset \"" + id + "\" is a " + (found ? found->name : core::UnqualifiedTypeName(typeid(*asset))) +
                    ", not a " + (wanted ? wanted->name : core::UnqualifiedTypeName(*field.type)));
  }
}

void FieldReader::VisitEntity(std::string_view name, Handle<Entity>& value) {
  const JsonValue* json = Take(name);
  if (json == nullptr) return;
  if (json->IsNull()) return value.Reset();
  if (!json->IsString()) return WrongType(name, "an entity path", *json);
  const std::string& path = json->AsString();
  // While checking there is no entity to store, so the path is verified and the handle left alone.
  if (scope_->Checking()) {
    if (scope_->ResolveAuthored(path) == nullptr) Error(name, "no entity at the path \"" + path + "\"");
    return;
  }
  Entity* entity = scope_->ResolveBuilt(path);
  if (entity == nullptr) return Error(name, "no entity at the path \"" + path + "\"");
  value = Handle<Entity>(entity);
}

void FieldReader::VisitComponent(std::string_view name, const ComponentField& field) {
  const JsonValue* json = Take(name);
  if (json == nullptr) return;
  if (json->IsNull()) return field.Set(nullptr);
  if (!json->IsString()) return WrongType(name, "an entity path", *json);
  const std::string& path = json->AsString();
  const std::string wanted = core::UnqualifiedTypeName(*field.type);
  if (scope_->Checking()) {
    const ExpandedNode* node = scope_->ResolveAuthored(path);
    if (node == nullptr) return Error(name, "no entity at the path \"" + path + "\"");
    // No component exists yet, so the field is asked whether it would accept the prototype of one
    // of the node's kinds. One match is enough.
    for (const core::ComponentKind* kind : node->kinds) {
      if (field.Accepts(context_->catalogue.Prototype(*kind))) return;
    }
    return Error(name, "the entity \"" + path + "\" has no " + wanted);
  }
  Entity* entity = scope_->ResolveBuilt(path);
  if (entity == nullptr) return Error(name, "no entity at the path \"" + path + "\"");
  // Takes the first component that fits, so on an entity with two suitable ones their order
  // decides.
  for (const auto& component : entity->Components()) {
    if (field.Accepts(*component)) return field.Set(component.get());
  }
  Error(name, "the entity \"" + path + "\" has no " + wanted);
}

void FieldReader::VisitTemplate(std::string_view name, std::string& template_id) {
  const JsonValue* json = Take(name);
  if (json == nullptr) return;
  if (!json->IsString()) return WrongType(name, "a template id", *json);
  // An empty id is accepted without a lookup, which lets an override blank out a template id given
  // earlier.
  if (!json->AsString().empty() && !context_->template_ids.contains(json->AsString()))
    return Error(name, "no template has the id \"" + json->AsString() + "\"");
  template_id = json->AsString();
}

void FieldReader::VisitList(std::string_view name, ListField& list) {
  const JsonValue* json = Take(name);
  if (json == nullptr) return;
  if (!json->IsArray()) return WrongType(name, "an array", *json);
  const std::size_t count = json->Items().size();
  // A list may refuse the new size; its own size is then the one expected. This must come before
  // the loop, which visits elements by index.
  if (!list.Resize(count)) {
    return Error(name, "expected an array of " + std::to_string(list.Size()) + ", found an array of " +
                           std::to_string(count));
  }
  for (std::size_t i = 0; i < count; ++i) {
    // Every element gets a reader of its own, so errors name it by index, as in "Prices[1]".
    FieldReader element(Nested::ListElement, json->Items()[i], PathOf(name) + "[" + std::to_string(i) + "]",
                        *this);
    list.VisitElement(i, element);
  }
}

void FieldReader::VisitRecord(std::string_view name, const RecordField& record) {
  const JsonValue* json = Take(name);
  if (json == nullptr) return;
  if (!json->IsObject()) return WrongType(name, "an object of fields", *json);
  FieldReader fields(Nested::Record, *json, PathOf(name), *this);
  record.Describe(fields);
  // The enclosing reader knows the record by its name alone, so unknown members inside it have to
  // be reported here.
  fields.ReportUnknown({});
}

// "values.json: asset \"money\", field \"SaveKey\"": where a save key was given.
std::string FieldReader::Place(std::string_view name) const {
  std::string place = where_.file + ": " + where_.owner + " \"" + where_.owner_id + "\"";
  if (!where_.entity.empty()) place += ", entity \"" + where_.entity + "\"";
  if (!where_.component.empty()) place += ", component " + where_.component;
  return place + ", field \"" + PathOf(name) + "\"";
}

// A missing member does not end the method: the key already in the field is compared like an
// authored one.
void FieldReader::VisitSaveKey(std::string_view name, std::string& key, std::string_view pattern) {
  const JsonValue* json = Take(name);
  if (json != nullptr) {
    if (!json->IsString()) return WrongType(name, "a save key", *json);
    key = json->AsString();
  }
  // Only the check of the content compares keys; building reads the same fields again.
  if (context_->save_keys == nullptr || !scope_->Checking()) return;
  if (key.empty()) return Error(name, "a save key must not be empty");
  std::string full(pattern);
  // The first "{}" in the pattern is replaced by the key: pattern "{}_level" with key "door" gives
  // "door_level". A pattern without "{}" is itself the full key.
  if (const std::size_t at = full.find("{}"); at != std::string::npos) full.replace(at, 2, key);
  // emplace does not replace an existing entry, so known leads to the place that first used the
  // key and the message can name it.
  const auto [known, added] = context_->save_keys->emplace(full, Place(name));
  if (!added) Error(name, "the save key \"" + full + "\" is also written by " + known->second);
}

// The call itself means that a requirement failed; the described object does the testing and this
// reader adds the place.
void FieldReader::VisitRequirement(std::string_view field, std::string_view message) {
  Error(field, std::string(message));
}

// An action list: [{"entity": path, "component": kind, "operation": name}, ...]; without a
// component, the operation is one of the entity's own. Authored entries replace what a template
// gave the list.
void FieldReader::VisitActions(std::string_view name, ActionList& value) {
  const JsonValue* json = Take(name);
  if (json == nullptr) return;
  if (!json->IsArray()) return WrongType(name, "an array of actions", *json);
  // Happens once the value is known to be an array, so an empty array removes the template's
  // actions, while an absent or wrongly typed one leaves them in place.
  value.Clear();
  for (std::size_t i = 0; i < json->Items().size(); ++i) {
    FieldReader element(Nested::ListElement, json->Items()[i], PathOf(name) + "[" + std::to_string(i) + "]",
                        *this);
    // The name can be empty because an element reader takes its path from element_path_.
    element.BindAction("", json->Items()[i], value);
  }
}

// Checks one entry step by step and adds it to the list at the very end, so a faulty entry adds
// nothing. Everything up to the argument is the same in both modes; only then do checking and
// building part.
void FieldReader::BindAction(std::string_view name, const JsonValue& entry, ActionList& list) {
  if (!entry.IsObject()) return WrongType(name, "an action {\"entity\", \"component\", \"operation\"}", entry);
  for (const auto& [member, v] : entry.Members()) {
    if (member != "entity" && member != "component" && member != "operation" && member != "argument")
      return Error(name, "unknown member \"" + member + "\" of an action");
  }
  const JsonValue* path = entry.Find("entity");
  const JsonValue* kind_name = entry.Find("component");
  const JsonValue* operation = entry.Find("operation");
  if (path == nullptr || !path->IsString()) return Error(name, "an action names its \"entity\" by path");
  if (operation == nullptr || !operation->IsString()) return Error(name, "an action names its \"operation\"");
  if (kind_name != nullptr && !kind_name->IsString()) return Error(name, "\"component\" is a component kind");
  const std::string& op = operation->AsString();

  // Both stay null for an operation of the entity itself and both are set for one of a component.
  // The code below relies on this pairing.
  const core::ComponentKind* kind = nullptr;
  const OperationCall* call = nullptr;
  if (kind_name != nullptr) {
    kind = context_->kinds.FindComponent(kind_name->AsString());
    if (kind == nullptr) return Error(name, "unknown component kind \"" + kind_name->AsString() + "\"");
    call = context_->catalogue.FindOperation(*kind, op);
    if (call == nullptr) {
      return Error(name, kind->name + " has no operation \"" + op +
                             "\" (operations: " + context_->catalogue.OperationNames(*kind) + ")");
    }
  } else if (op != "Activate" && op != "Deactivate") {
    return Error(name, "an entity has no operation \"" + op + "\" (operations: " + std::string(ENTITY_OPERATIONS) +
                           "; name a component for others)");
  }
  OperationArgument argument;
  // Without a component call the type is None, so an argument given to Activate or Deactivate is
  // an error.
  if (!ReadArgument(name, op, entry.Find("argument"), call ? call->takes : OperationArgument::Type::None, argument))
    return;

  if (scope_->Checking()) {
    const ExpandedNode* node = scope_->ResolveAuthored(path->AsString());
    if (node == nullptr) return Error(name, "no entity at the path \"" + path->AsString() + "\"");
    // Looks for exactly the named kind, because the operation was looked up on that kind.
    if (kind != nullptr && std::find(node->kinds.begin(), node->kinds.end(), kind) == node->kinds.end())
      return Error(name, "the entity \"" + path->AsString() + "\" has no " + kind->name);
    return;
  }
  Entity* entity = scope_->ResolveBuilt(path->AsString());
  if (entity == nullptr) return Error(name, "no entity at the path \"" + path->AsString() + "\"");
  if (kind == nullptr) {
    // Worked out now, so that the stored action carries one bool and needs no text comparison when
    // it runs.
    const bool active = op == "Activate";
    list.Add(entity->GetHandle(), [active](Entity& e) { e.SetActive(active); });
    return;
  }
  Component* target = kind->find(*entity);
  if (target == nullptr) return Error(name, "the entity \"" + path->AsString() + "\" has no " + kind->name);
  // The call and its argument are captured by value, so the action depends neither on the
  // catalogue's entry nor on the JSON.
  list.Add(Handle<Component>(target), [call = *call, argument](Component& c) { call(c, argument); });
}

// Gives true when the argument suits the operation, which includes no argument for one that takes
// none. On false an error has been reported and out is untouched.
bool FieldReader::ReadArgument(std::string_view name, const std::string& operation, const JsonValue* json,
                               OperationArgument::Type takes, OperationArgument& out) {
  using Type = OperationArgument::Type;
  if (takes == Type::None) {
    if (json != nullptr) Error(name, "the operation \"" + operation + "\" takes no argument");
    return json == nullptr;
  }
  const char* expected = takes == Type::Bool ? "a boolean" : takes == Type::Int ? "an integer"
                                                           : takes == Type::Float ? "a number" : "a string";
  // A missing argument fails here too. An integer must also fit into int, because it is narrowed
  // below.
  const bool fits = json != nullptr && ((takes == Type::Bool && json->IsBool()) ||
                                        (takes == Type::Int && json->IsInteger() &&
                                         json->AsInteger() >= std::numeric_limits<int>::min() &&
                                         json->AsInteger() <= std::numeric_limits<int>::max()) ||
                                        (takes == Type::Float && json->IsNumber()) ||
                                        (takes == Type::Text && json->IsString()));
  if (!fits) {
    Error(name, "the operation \"" + operation + "\" takes an \"argument\": " + expected);
    return false;
  }
  // The type tells which one of the value members was filled; the others keep their defaults.
  out.type = takes;
  if (takes == Type::Bool) out.bool_value = json->AsBool();
  if (takes == Type::Int) out.int_value = static_cast<int>(json->AsInteger());
  if (takes == Type::Float) out.float_value = static_cast<float>(json->AsNumber());
  if (takes == Type::Text) out.text = json->AsString();
  return true;
}

}  // namespace garrison::content
