/*
 * Writes the one authored field that fits the kind of the reference, found by trying casts in
 * turn; a reference of another kind is left untouched. The three lifecycle hooks each compare
 * SetOn with their own moment, so only the chosen one writes.
 */
#include "core/value_setter.h"

namespace garrison::core {

void ValueSetter::SetValue() {
  if (!Reference) return;
  if (auto* int_ref = As<IntRef>(Reference)) {
    int_ref->SetValue(IntValue);
  } else if (auto* float_ref = As<FloatRef>(Reference)) {
    float_ref->SetValue(FloatValue);
  } else if (auto* float01_ref = As<Float01Ref>(Reference)) {
    // Describe gives this field no range, so an authored 1.5 can arrive here; it is written as 1.
    float01_ref->SetValue(Float01Ref::Clamp01(Float01Value));
  } else if (auto* bool_ref = As<BoolRef>(Reference)) {
    bool_ref->SetValue(BoolValue);
  } else if (auto* vector2_ref = As<Vector2Ref>(Reference)) {
    vector2_ref->SetValue(Vector2Value);
  } else if (auto* vector3_ref = As<Vector3Ref>(Reference)) {
    vector3_ref->SetValue(Vector3Value);
  } else if (auto* transform_ref = As<TransformRef>(Reference)) {
    transform_ref->SetValue(TransformValue);
  }
}

void ValueSetter::OnCreated() {
  if (SetOn == SetTime::Created) SetValue();
}

void ValueSetter::OnEnabled() {
  if (SetOn == SetTime::Enabled) SetValue();
}

void ValueSetter::OnFirstTick() {
  if (SetOn == SetTime::FirstTick) SetValue();
}

}  // namespace garrison::core
