#pragma once
// Writes an authored value into a reference value at a chosen moment of its entity's life; this is
// how values naming scene entities (the player's entity) get filled. Only the field matching the
// kind of `Reference` is used.

#include "platform/describe.h"
#include <glm/glm.hpp>

#include "core/ref_value.h"
#include "platform/component.h"
#include "platform/entity.h"

namespace garrison::core {

class ValueSetter : public Component {
 public:
  enum class SetTime : int { Created = 0, Enabled = 1, FirstTick = 2 };
  friend std::span<const EnumEntry> EnumEntries(SetTime) {
    static constexpr EnumEntry names[] = {{"Created", 0}, {"Enabled", 1}, {"FirstTick", 2}};
    return names;
  }

  // Configuration -------------------------------------------------------------------------------
  RefValue* Reference = nullptr;
  SetTime SetOn = SetTime::Created;
  int IntValue = 0;
  float FloatValue = 0.0f;
  float Float01Value = 0.0f;  // clamped to 0..1 when written
  bool BoolValue = false;
  glm::vec3 Vector3Value{0.0f};
  glm::vec2 Vector2Value{0.0f};
  Handle<Entity> TransformValue;

  // Performs the write, which notifies the value's subscribers (also callable from action lists).
  void SetValue();

  void Describe(FieldVisitor& v) override {
    v.Field("Reference", Reference);
    v.Field("SetOn", SetOn);
    v.Field("IntValue", IntValue);
    v.Field("FloatValue", FloatValue);
    v.Field("Float01Value", Float01Value);
    v.Field("BoolValue", BoolValue);
    v.Field("Vector3Value", Vector3Value);
    v.Field("Vector2Value", Vector2Value);
    v.Field("TransformValue", TransformValue);
    v.Operation("SetValue", &ValueSetter::SetValue);
  }

  void OnCreated() override;
  void OnEnabled() override;
  void OnFirstTick() override;
};

}  // namespace garrison::core
