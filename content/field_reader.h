#pragma once
// Fills the described fields of a component or an asset from a JSON object, checking each value
// against its description: the JSON type, the range, the asset it names (and that asset's type),
// the entity path (and the component it must carry), the template id, the operations of an
// action list. Members the description does not name are errors, so a field renamed in code but
// not in data fails loudly instead of keeping its default.
//
// The same reader runs twice over every component entry: when the content is loaded, on a loose
// copy of the kind with paths checked against the authored tree (every mistake is reported before
// the game starts), and when a scene or template is built, on the real component with paths
// resolved to the entities just created (action lists are bound there to typed calls).

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/kind_registry.h"
#include "json_reader.h"
#include "platform/describe.h"
#include "platform/json.h"

namespace garrison::content {

// The authored tree that paths are checked against: every entity of a template or scene with the
// component kinds it will carry, template instances expanded.
struct ExpandedNode {
  std::string name;
  std::vector<const core::ComponentKind*> kinds;
  std::vector<ExpandedNode> children;
};

// Where the entity paths of one document lead: exactly one pair is set.
struct PathScope {
  const ExpandedNode* authored = nullptr;  // checking: a template root, or a scene's top level
  bool authored_is_scene = false;          // a scene's top level: "" names no entity
  Entity* built_root = nullptr;            // building: a template instance's root ...
  const std::vector<Entity*>* built_tops = nullptr;  // ... or a scene's top-level entities

  bool Checking() const { return authored != nullptr; }
  const ExpandedNode* ResolveAuthored(std::string_view path) const;
  Entity* ResolveBuilt(std::string_view path) const;
};

// What the content reader knows of each component kind beyond its registration: a loose copy to
// describe (its operations, whether it is of a component field's type).
class KindCatalogue {
 public:
  Component& Prototype(const core::ComponentKind& kind);
  const OperationCall* FindOperation(const core::ComponentKind& kind, std::string_view name);
  std::string OperationNames(const core::ComponentKind& kind);

 private:
  struct Info {
    std::unique_ptr<Component> prototype;
    std::map<std::string, OperationCall, std::less<>> operations;
  };
  Info& InfoOf(const core::ComponentKind& kind);
  std::map<const core::ComponentKind*, Info> infos_;
};

// The save keys the checked content writes, each with the place that gives it ("values.json:
// asset \"money\", field \"SaveKey\""), so that a second field giving the same key is refused.
using SaveKeyOwners = std::map<std::string, std::string, std::less<>>;

struct ReadContext {
  const core::KindRegistry& kinds;
  core::AssetRegistry& assets;
  KindCatalogue& catalogue;
  const std::set<std::string, std::less<>>& template_ids;
  ContentErrors& errors;
  SaveKeyOwners* save_keys = nullptr;  // none: keys are not compared (building)
};

// Where a reader's problems are reported.
struct FieldLocation {
  FieldLocation() = default;
  FieldLocation(std::string file_, std::string owner_, std::string owner_id_, std::string entity_ = {},
                std::string component_ = {})
      : file(std::move(file_)),
        owner(std::move(owner_)),
        owner_id(std::move(owner_id_)),
        entity(std::move(entity_)),
        component(std::move(component_)) {}

  std::string file;
  std::string owner;     // "asset", "template" or "scene"
  std::string owner_id;  // its id or name
  std::string entity;    // entity path inside a template or scene
  std::string component;
};

class FieldReader final : public FieldVisitor {
 public:
  FieldReader(const JsonValue& object, ReadContext& context, const PathScope* scope, FieldLocation where);

  // Reads every described field of `component` (or `asset`), then reports the members that no
  // field took; `reserved` members belong to the entry itself ("component", "entity", "id").
  void Read(Component& component, std::initializer_list<std::string_view> reserved);
  void Read(Asset& asset, std::initializer_list<std::string_view> reserved);

 protected:
  void VisitBool(std::string_view name, bool& value) override;
  void VisitInt(std::string_view name, int& value, Range range) override;
  void VisitFloat(std::string_view name, float& value, Range range) override;
  void VisitDouble(std::string_view name, double& value, Range range) override;
  void VisitText(std::string_view name, std::string& value) override;
  void VisitVec2(std::string_view name, glm::vec2& value) override;
  void VisitVec3(std::string_view name, glm::vec3& value) override;
  void VisitColor(std::string_view name, Color& value) override;
  void VisitEnum(std::string_view name, const EnumField& field) override;
  void VisitAsset(std::string_view name, const AssetField& field) override;
  void VisitEntity(std::string_view name, Handle<Entity>& value) override;
  void VisitComponent(std::string_view name, const ComponentField& field) override;
  void VisitActions(std::string_view name, ActionList& value) override;
  void VisitList(std::string_view name, ListField& list) override;
  void VisitTemplate(std::string_view name, std::string& template_id) override;
  void VisitRecord(std::string_view name, const RecordField& record) override;
  void VisitSaveKey(std::string_view name, std::string& key, std::string_view pattern) override;
  void VisitRequirement(std::string_view field, std::string_view message) override;

 private:
  enum class Nested { ListElement, Record };
  // A reader of one list element (every field name it is asked for means that element), or of the
  // fields of a record, whose paths start with `path`.
  FieldReader(Nested nested, const JsonValue& json, std::string path, const FieldReader& parent);
  std::string Place(std::string_view name) const;

  const JsonValue* Take(std::string_view name);
  std::string PathOf(std::string_view name) const;
  void Error(std::string_view name, std::string message);
  void WrongType(std::string_view name, const char* expected, const JsonValue& found);
  bool ReadNumber(std::string_view name, const JsonValue& value, Range range, double& out);
  bool ReadFloats(std::string_view name, const JsonValue& value, std::size_t min_count, std::size_t max_count,
                  float* out);
  void ReportUnknown(std::initializer_list<std::string_view> reserved);
  void BindAction(std::string_view name, const JsonValue& entry, ActionList& list);
  bool ReadArgument(std::string_view name, const std::string& operation, const JsonValue* json,
                    OperationArgument::Type takes, OperationArgument& out);

  const JsonValue* object_ = nullptr;   // a component's or asset's fields
  const JsonValue* element_ = nullptr;  // or one list element
  std::string element_path_;
  std::string record_path_;  // "CostDetails." inside a record
  ReadContext* context_;
  const PathScope* scope_;
  FieldLocation where_;
  std::set<std::string, std::less<>> taken_;
};

}  // namespace garrison::content
