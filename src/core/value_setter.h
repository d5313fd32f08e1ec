#pragma once
// Writes an authored value into a reference value at a chosen moment of its entity's life; this is
// how values naming scene entities (the player's entity) get filled. Only the field matching the
// kind of `Reference` is used.

#include <glm/glm.hpp>

#include "core/ref_value.h"
#include "platform/component.h"
#include "platform/entity.h"

namespace garrison::core {

class ValueSetter : public Component {
 public:
  enum class SetTime : int { Created = 0, Enabled = 1, FirstTick = 2 };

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

  void OnCreated() override;
  void OnEnabled() override;
  void OnFirstTick() override;
};

}  // namespace garrison::core
