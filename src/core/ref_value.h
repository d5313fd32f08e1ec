#pragma once
// Reference values: shared data assets holding one typed value, with a notification after every
// write. Writers set `Value`; readers read it or subscribe to `OnValueChanged`. Every write
// notifies, also when the value is unchanged, and notification runs inside the write.
// A reference value is never saved by itself; its start value is the authored one.

#include <glm/glm.hpp>

#include "platform/describe.h"
#include "core/asset_registry.h"
#include "core/callback_list.h"
#include "platform/entity.h"
#include "platform/object.h"

namespace garrison::core {

// Which typed kind a reference value is; the comparison and setter rules test kinds in a fixed order.
enum class RefValueKind { Bool, Int, Float, Float01, Vector2, Vector3, Transform };

// The callback type of `OnValueChanged`: no arguments, no result.
using ValueChanged = CallbackList<>;

class RefValue : public Asset {
 public:
  virtual RefValueKind Kind() const = 0;

  // Subscribers notified after every set.
  ValueChanged OnValueChanged;

  // Notifies every subscriber without touching the value (offered to action lists).
  void ValueHasChanged() { OnValueChanged.Invoke(); }

 protected:
  void NotifyChanged() {
    if (OnValueChanged.HasSubscribers()) OnValueChanged.Invoke();
  }
};

template <class T, RefValueKind K>
class TypedRefValue : public RefValue {
 public:
  using ValueType = T;
  static constexpr RefValueKind KIND = K;
  RefValueKind Kind() const override { return K; }

  const T& Value() const { return _value; }
  // The start value; a transform reference has none (the scene fills it).
  void Describe(FieldVisitor& v) override {
    if constexpr (!std::is_same_v<T, Handle<Entity>>) v.Field("value", _value);
  }
  void SetValue(const T& value) {
    _value = value;
    NotifyChanged();
  }

 protected:
  T _value{};
};

class BoolRef final : public TypedRefValue<bool, RefValueKind::Bool> {};
class IntRef final : public TypedRefValue<int, RefValueKind::Int> {};
class FloatRef final : public TypedRefValue<float, RefValueKind::Float> {};
class Vector2Ref final : public TypedRefValue<glm::vec2, RefValueKind::Vector2> {};
class Vector3Ref final : public TypedRefValue<glm::vec3, RefValueKind::Vector3> {};
// A scene entity (position, rotation, scale); empty until something writes it, and empty again
// once that entity is destroyed.
class TransformRef final : public TypedRefValue<Handle<Entity>, RefValueKind::Transform> {};

// A float held in 0..1: writes below 0 store 0, above 1 store 1 (NaN stores 0).
class Float01Ref final : public RefValue {
 public:
  using ValueType = float;
  static constexpr RefValueKind KIND = RefValueKind::Float01;
  RefValueKind Kind() const override { return KIND; }

  float Value() const { return _value; }
  void SetValue(float value);
  void Describe(FieldVisitor& v) override { v.Field("value", _value, Range::Between(0, 1)); }
  static float Clamp01(float value) { return value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f; }

 private:
  float _value = 0.0f;
};

// The typed kind of a reference value, or nullptr when it is another kind (or empty).
template <class T>
T* As(RefValue* reference) {
  return reference && reference->Kind() == T::KIND ? static_cast<T*>(reference) : nullptr;
}
template <class T>
const T* As(const RefValue* reference) {
  return reference && reference->Kind() == T::KIND ? static_cast<const T*>(reference) : nullptr;
}

}  // namespace garrison::core
