#pragma once
// Field descriptions: a component kind (or a data asset) names its authored settings and the
// operations that authored action lists may call, once, in its Describe function beside the
// declaration of those fields:
//
//   void Describe(FieldVisitor& v) override {
//     v.Field("MinWaitTime", MinWaitTime, Range::AtLeast(0));
//     v.Field("CurrentBaseLevel", CurrentBaseLevel);   // an asset, by id
//     v.Field("WallObject", WallObject);               // an entity, by path
//     v.Operation("Activate", &LoadingScreen::Activate);
//   }
//
// Every use walks that one description with a visitor of its own: the content reader fills and
// checks the fields from data, the state hash reads them, the viewer's inspector lists them. A
// visitor overrides the Visit* hooks; the Field overloads below turn each field type into one of
// them, so a kind never writes a reader of its own.

#include <array>
#include <concepts>
#include <cstddef>
#include <functional>
#include <glm/glm.hpp>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/action_list.h"
#include "platform/asset.h"
#include "platform/color.h"
#include "platform/layer_mask.h"
#include "platform/object.h"

namespace garrison {

class Component;
class Entity;
class FieldVisitor;

// The allowed values of a number field, both ends included.
struct Range {
  double min = -std::numeric_limits<double>::infinity();
  double max = std::numeric_limits<double>::infinity();
  bool min_excluded = false;  // the minimum itself is not allowed (an interval that must be positive)

  static constexpr Range AtLeast(double minimum) { return {minimum, std::numeric_limits<double>::infinity()}; }
  // Strictly above `minimum`: for values that divide (a rate of 0 would mean "every frame").
  static constexpr Range Above(double minimum) { return {minimum, std::numeric_limits<double>::infinity(), true}; }
  static constexpr Range Between(double minimum, double maximum) { return {minimum, maximum}; }
  bool Contains(double value) const { return (min_excluded ? value > min : value >= min) && value <= max; }
  bool Unbounded() const { return min == -std::numeric_limits<double>::infinity() && max == -min; }
};

// One named value of an enum field. A kind's enum gives its names with a function found by
// argument-dependent lookup next to the enum:
//   std::span<const EnumEntry> EnumEntries(SetTime);
struct EnumEntry {
  std::string_view name;
  int value;
};

// An enum field seen through its integer value.
struct EnumField {
  std::span<const EnumEntry> entries;
  int value = 0;  // the current value
  void* field = nullptr;
  void (*store)(void* field, int value) = nullptr;

  void Set(int v) const { store(field, v); }
  // The name of the current value; empty when it has none.
  std::string_view Name() const {
    for (const EnumEntry& entry : entries) {
      if (entry.value == value) return entry.name;
    }
    return {};
  }
};

// A field holding a data asset of some type (by id in data).
struct AssetField {
  const std::type_info* type = nullptr;  // the asset type the field holds
  Asset* current = nullptr;
  void* field = nullptr;
  bool (*store)(void* field, Asset* asset) = nullptr;  // false when the asset is of another type

  bool Set(Asset* asset) const { return store(field, asset); }
};

// A field holding a handle to a component (in data: the path of the entity that has it).
struct ComponentField {
  const std::type_info* type = nullptr;
  Component* current = nullptr;
  void* field = nullptr;
  bool (*accepts)(const Component& component) = nullptr;  // is it of the field's type
  void (*store)(void* field, Component* component) = nullptr;

  bool Accepts(const Component& component) const { return accepts(component); }
  void Set(Component* component) const { store(field, component); }
};

// A plain record nested in a component or an asset (in data: an object of its fields), such as a
// curve or one gate of a list of gates. The record type gives its fields with a Describe of its own:
//   struct LockUpgradeByBase {
//     int UpgradeLevel = 0;
//     void Describe(FieldVisitor& v) { v.Field("UpgradeLevel", UpgradeLevel); }
//   };
struct RecordField {
  void* record = nullptr;
  void (*describe)(void* record, FieldVisitor& visitor) = nullptr;

  void Describe(FieldVisitor& visitor) const { describe(record, visitor); }
};

template <class R>
concept DescribedRecord =
    std::is_class_v<R> && !std::is_base_of_v<Asset, R> && requires(R & r, FieldVisitor& v) {
  { r.Describe(v) } -> std::same_as<void>;
};

// A list field: fixed (std::array) or growable (std::vector).
class ListField {
 public:
  virtual ~ListField() = default;
  virtual std::size_t Size() const = 0;
  // A fixed list accepts only its own size.
  virtual bool Resize(std::size_t size) = 0;
  virtual bool Fixed() const = 0;
  // Visits element i as a field with an empty name.
  virtual void VisitElement(std::size_t index, FieldVisitor& visitor) = 0;
};

// The value an action passes to an operation that takes one ("argument" in data).
struct OperationArgument {
  enum class Type { None, Bool, Int, Float, Text };
  Type type = Type::None;
  bool bool_value = false;
  int int_value = 0;
  float float_value = 0.0f;
  std::string text;
};

// An operation an action list may call on a component of the kind, and the argument it takes.
struct OperationCall {
  OperationArgument::Type takes = OperationArgument::Type::None;
  std::function<void(Component&, const OperationArgument&)> call;

  void operator()(Component& c, const OperationArgument& argument) const { call(c, argument); }
};

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

  // Fields ---------------------------------------------------------------------------------------
  void Field(std::string_view name, bool& value) { VisitBool(name, value); }
  void Field(std::string_view name, int& value, Range range = {}) { VisitInt(name, value, range); }
  void Field(std::string_view name, float& value, Range range = {}) { VisitFloat(name, value, range); }
  void Field(std::string_view name, double& value, Range range = {}) { VisitDouble(name, value, range); }
  void Field(std::string_view name, std::string& value) { VisitText(name, value); }
  void Field(std::string_view name, glm::vec2& value) { VisitVec2(name, value); }
  void Field(std::string_view name, glm::vec3& value) { VisitVec3(name, value); }
  void Field(std::string_view name, Color& value) { VisitColor(name, value); }
  void Field(std::string_view name, Handle<Entity>& value) { VisitEntity(name, value); }
  void Field(std::string_view name, ActionList& value) { VisitActions(name, value); }
  // A layer mask reads and hashes as the list of its layer numbers ("HitLayers": [8, 9]).
  void Field(std::string_view name, LayerMask& value);

  template <class E>
    requires std::is_enum_v<E>
  void Field(std::string_view name, E& value) {
    VisitEnum(name, EnumField{EnumEntries(E{}), static_cast<int>(value), &value,
                              [](void* field, int v) { *static_cast<E*>(field) = static_cast<E>(v); }});
  }

  template <class A>
    requires std::is_base_of_v<Asset, A>
  void Field(std::string_view name, A*& value) {
    VisitAsset(name, AssetField{&typeid(A), value, &value, [](void* field, Asset* asset) {
                                  A* typed = asset ? dynamic_cast<A*>(asset) : nullptr;
                                  if (asset && !typed) return false;
                                  *static_cast<A**>(field) = typed;
                                  return true;
                                }});
  }

  template <class C>
    requires std::is_base_of_v<Component, C>
  void Field(std::string_view name, Handle<C>& value) {
    VisitComponent(name,
                   ComponentField{&typeid(C), value.Get(), &value,
                                  [](const Component& c) {
                                    if constexpr (std::is_same_v<C, Component>) {
                                      return true;
                                    } else {
                                      return dynamic_cast<const C*>(&c) != nullptr;
                                    }
                                  },
                                  [](void* field, Component* c) {
                                    *static_cast<Handle<C>*>(field) = Handle<C>(dynamic_cast<C*>(c));
                                  }});
  }

  template <class R>
  requires DescribedRecord<R>
  void Field(std::string_view name, R& value) {
    VisitRecord(name, RecordField{&value, [](void* record, FieldVisitor& v) {
                                    static_cast<R*>(record)->Describe(v);
                                  }});
  }

  template <class T>
  void Field(std::string_view name, std::vector<T>& value, Range range = {});
  template <class T, std::size_t N>
  void Field(std::string_view name, std::array<T, N>& value, Range range = {});

  // A text that names an entity template by id (checked against the templates of the content).
  void TemplateField(std::string_view name, std::string& template_id) { VisitTemplate(name, template_id); }

  // A text that becomes a key of the save store: `pattern` with "{}" replaced by the text is the key
  // written ("{}_Level"; "*" stands for a part only known in play, such as an entity's name). The
  // content refuses an empty key and two fields anywhere that give the same key, since a key read
  // as another value's type silently gives its default.
  void SaveKeyField(std::string_view name, std::string& key, std::string_view pattern = "{}") {
    VisitSaveKey(name, key, pattern);
  }

  // Checks that go beyond one field's type and range ("a manual curve has values"). Place it after
  // the fields it looks at: the content reader has filled them by then and reports `message` at
  // `field` when `ok` is false. Other visitors ignore it.
  void Require(bool ok, std::string_view field, std::string_view message) {
    if (!ok) VisitRequirement(field, message);
  }

  // Operations -----------------------------------------------------------------------------------
  template <class C>
    requires std::is_base_of_v<Component, C>
  void Operation(std::string_view name, void (C::*method)()) {
    VisitOperation(name, {OperationArgument::Type::None,
                          [method](Component& c, const OperationArgument&) { (static_cast<C&>(c).*method)(); }});
  }
  // Operations taking one plain argument: bool, int, float or a text.
  template <class C, class A>
    requires std::is_base_of_v<Component, C>
  void Operation(std::string_view name, void (C::*method)(A)) {
    using Plain = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<Plain, bool>) {
      VisitOperation(name, {OperationArgument::Type::Bool, [method](Component& c, const OperationArgument& a) {
                              (static_cast<C&>(c).*method)(a.bool_value);
                            }});
    } else if constexpr (std::is_same_v<Plain, int>) {
      VisitOperation(name, {OperationArgument::Type::Int, [method](Component& c, const OperationArgument& a) {
                              (static_cast<C&>(c).*method)(a.int_value);
                            }});
    } else if constexpr (std::is_same_v<Plain, float>) {
      VisitOperation(name, {OperationArgument::Type::Float, [method](Component& c, const OperationArgument& a) {
                              (static_cast<C&>(c).*method)(a.float_value);
                            }});
    } else {
      static_assert(std::is_same_v<Plain, std::string>, "operations take no argument or a bool, int, float or text");
      VisitOperation(name, {OperationArgument::Type::Text, [method](Component& c, const OperationArgument& a) {
                              (static_cast<C&>(c).*method)(a.text);
                            }});
    }
  }

 protected:
  virtual void VisitBool(std::string_view name, bool& value) = 0;
  virtual void VisitInt(std::string_view name, int& value, Range range) = 0;
  virtual void VisitFloat(std::string_view name, float& value, Range range) = 0;
  virtual void VisitText(std::string_view name, std::string& value) = 0;
  virtual void VisitVec2(std::string_view name, glm::vec2& value) = 0;
  virtual void VisitVec3(std::string_view name, glm::vec3& value) = 0;
  virtual void VisitColor(std::string_view name, Color& value) = 0;
  virtual void VisitEnum(std::string_view name, const EnumField& field) = 0;
  virtual void VisitAsset(std::string_view name, const AssetField& field) = 0;
  virtual void VisitEntity(std::string_view name, Handle<Entity>& value) = 0;
  virtual void VisitComponent(std::string_view name, const ComponentField& field) = 0;
  virtual void VisitActions(std::string_view name, ActionList& value) = 0;
  virtual void VisitList(std::string_view name, ListField& list) = 0;
  virtual void VisitTemplate(std::string_view name, std::string& template_id) { VisitText(name, template_id); }
  // Visitors that do not care about the difference see a double through a float, and the double is
  // only written back when the visitor changed that float.
  virtual void VisitDouble(std::string_view name, double& value, Range range) {
    float proxy = static_cast<float>(value);
    const float before = proxy;
    VisitFloat(name, proxy, range);
    if (proxy != before) value = proxy;
  }
  // By default a record's fields are visited as if they were the owner's own.
  virtual void VisitRecord(std::string_view /*name*/, const RecordField& record) { record.Describe(*this); }
  virtual void VisitSaveKey(std::string_view name, std::string& key, std::string_view /*pattern*/) {
    VisitText(name, key);
  }
  virtual void VisitRequirement(std::string_view /*field*/, std::string_view /*message*/) {}
  // Most visitors care only about fields.
  virtual void VisitOperation(std::string_view /*name*/, OperationCall /*call*/) {}
};

// The list adapter behind the std::vector and std::array fields.
template <class T, class Container>
class ListOf final : public ListField {
 public:
  ListOf(Container& items, Range range) : items_(items), range_(range) {}
  std::size_t Size() const override { return items_.size(); }
  bool Fixed() const override { return !requires(Container& c) { c.resize(0); }; }
  bool Resize(std::size_t size) override {
    if constexpr (requires(Container& c) { c.resize(0); }) {
      items_.resize(size);
      return true;
    } else {
      return size == items_.size();
    }
  }
  void VisitElement(std::size_t index, FieldVisitor& visitor) override {
    if constexpr (std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, double>) {
      visitor.Field("", items_[index], range_);
    } else {
      visitor.Field("", items_[index]);
    }
  }

 private:
  Container& items_;
  Range range_;
};

inline void FieldVisitor::Field(std::string_view name, LayerMask& value) {
  std::vector<int> layers;
  for (int layer = 0; layer < 32; ++layer) {
    if (value.Contains(layer)) layers.push_back(layer);
  }
  Field(name, layers, Range::Between(0, 31));
  LayerMask read;
  for (int layer : layers) read = read | LayerMask::Layer(layer);
  value = read;
}

template <class T>
void FieldVisitor::Field(std::string_view name, std::vector<T>& value, Range range) {
  ListOf<T, std::vector<T>> list(value, range);
  VisitList(name, list);
}

template <class T, std::size_t N>
void FieldVisitor::Field(std::string_view name, std::array<T, N>& value, Range range) {
  ListOf<T, std::array<T, N>> list(value, range);
  VisitList(name, list);
}

}  // namespace garrison
