#pragma once
// A component's (or asset's) described fields as rows of text, for the inspector and its tests:
// every field its Describe names, with the value it holds now; a list's elements follow it one
// level deeper.

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/describe.h"

namespace garrison::viewer {

struct FieldRow {
  std::string name;
  std::string value;
  int depth = 0;  // 0 for a field, 1 for a list's element, ...
};

std::vector<FieldRow> DescribeAsRows(Component& component);
std::vector<FieldRow> DescribeAsRows(Asset& asset);
// The kind's name as content writes it ("ValueSetter"), or the C++ type's name for kinds the
// content does not name (the host's colliders, renderers, ...).
std::string KindName(const Component& component);

// The text of one value, shared by the rows and the inspector's read-only cells.
class FieldText final : public FieldVisitor {
 public:
  explicit FieldText(std::vector<FieldRow>& rows, int depth = 0) : rows_(rows), depth_(depth) {}

  // Public, so that an editor can show the values it has no widget for as this text.
  void VisitBool(std::string_view name, bool& value) override;
  void VisitInt(std::string_view name, int& value, Range range) override;
  void VisitFloat(std::string_view name, float& value, Range range) override;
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

 private:
  void Add(std::string_view name, std::string value);
  std::vector<FieldRow>& rows_;
  int depth_;
  std::size_t element_ = 0;  // the next list element's index, for the unnamed fields of a list
};

// "World 1/Base 2/Player Spawn Point".
std::string EntityPath(const Entity& entity);

}  // namespace garrison::viewer
