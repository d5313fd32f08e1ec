/*
 * Turns the fields a component or asset describes into rows of name, value and depth.
 * DescribeAsRows passes a FieldText to Describe, which calls back a Visit method for each field,
 * and these end in Add, which appends to the caller's vector. A list adds a row for itself and
 * then its elements one level deeper.
 */
#include "viewer/field_rows.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/entity.h"
#include "session/game_kinds.h"

namespace garrison::viewer {
namespace {

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

std::string Demangled(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle returns a malloc'ed string, which must go back through free. When it fails, the
  // raw type name is used.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                              std::free);
  std::string text = status == 0 && name ? name.get() : type.name();
  // Keeps what follows the last ::, so garrison::viewer::DebugPanel becomes DebugPanel.
  const std::size_t last = text.rfind("::");
  return last == std::string::npos ? text : text.substr(last + 2);
}

}  // namespace

std::string EntityPath(const Entity& entity) {
  // Walks up to the root, giving a path such as root/arm/hand.
  return entity.Parent() != nullptr ? EntityPath(*entity.Parent()) + "/" + entity.Name() : entity.Name();
}

std::string KindName(const Component& component) {
  // typeid of a reference gives the object's real class, so the derived kind is looked up and not
  // Component.
  if (const core::ComponentKind* kind = session::GameKinds().ComponentOfType(typeid(component)))
    return kind->name;
  return Demangled(typeid(component));
}

std::vector<FieldRow> DescribeAsRows(Component& component) {
  std::vector<FieldRow> rows;
  FieldText text(rows);
  component.Describe(text);
  return rows;
}

std::vector<FieldRow> DescribeAsRows(Asset& asset) {
  std::vector<FieldRow> rows;
  FieldText text(rows);
  asset.Describe(text);
  return rows;
}

void FieldText::Add(std::string_view name, std::string value) {
  // Only nameless values use up a number, so they run [0], [1], [2] whatever named fields stand
  // between.
  rows_.push_back(
      {name.empty() ? "[" + std::to_string(element_++) + "]" : std::string(name), std::move(value), depth_});
}

void FieldText::VisitBool(std::string_view name, bool& value) {
  Add(name, value ? "true" : "false");
}
void FieldText::VisitInt(std::string_view name, int& value, Range) {
  Add(name, std::to_string(value));
}
void FieldText::VisitFloat(std::string_view name, float& value, Range) {
  Add(name, Number(value));
}
void FieldText::VisitText(std::string_view name, std::string& value) {
  Add(name, "\"" + value + "\"");
}
void FieldText::VisitVec2(std::string_view name, glm::vec2& value) {
  Add(name, "(" + Number(value.x) + ", " + Number(value.y) + ")");
}
void FieldText::VisitVec3(std::string_view name, glm::vec3& value) {
  Add(name, "(" + Number(value.x) + ", " + Number(value.y) + ", " + Number(value.z) + ")");
}
void FieldText::VisitColor(std::string_view name, Color& value) {
  Add(name, "rgba(" + Number(value.r) + ", " + Number(value.g) + ", " + Number(value.b) + ", " +
                Number(value.a) + ")");
}
void FieldText::VisitEnum(std::string_view name, const EnumField& field) {
  const std::string_view label = field.Name();
  // When the field gives no name for its value, the bare number is shown.
  Add(name, label.empty() ? std::to_string(field.value) : std::string(label));
}
void FieldText::VisitAsset(std::string_view name, const AssetField& field) {
  if (field.current == nullptr) return Add(name, "none");
  Add(name, field.current->AssetId().empty() ? "(unnamed asset)" : field.current->AssetId());
}
void FieldText::VisitEntity(std::string_view name, Handle<Entity>& value) {
  Add(name, value ? EntityPath(*value) : "none");
}
void FieldText::VisitComponent(std::string_view name, const ComponentField& field) {
  if (field.current == nullptr) return Add(name, "none");
  Add(name, KindName(*field.current) + " on " + EntityPath(field.current->GetEntity()));
}
void FieldText::VisitActions(std::string_view name, ActionList& value) {
  Add(name, std::to_string(value.Size()) + (value.Size() == 1 ? " action" : " actions"));
}
void FieldText::VisitList(std::string_view name, ListField& list) {
  Add(name, std::to_string(list.Size()) + (list.Size() == 1 ? " item" : " items"));
  // The elements get a visitor of their own, so their numbering starts at 0 and leaves this one's
  // count alone, while rows_ is shared and keeps the order.
  FieldText elements(rows_, depth_ + 1);
  for (std::size_t i = 0; i < list.Size(); ++i) list.VisitElement(i, elements);
}

}  // namespace garrison::viewer
