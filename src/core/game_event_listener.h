#pragma once
// Answers a game event with an authored action list, optionally after a delay in real time and
// optionally only when a reference value passes a comparison (evaluated at raise time). Only an
// enabled listener is registered, so only enabled listeners answer; a delayed answer already on
// its way is not cancelled by disabling or destroying the listener.

#include "platform/describe.h"
#include "platform/action_list.h"
#include "core/game_event.h"
#include "core/ref_value.h"
#include "core/value_comparison.h"
#include "platform/component.h"

namespace garrison::core {

enum class FloatOrFloatRef : int { Float = 0, RefValue = 1 };
inline std::span<const EnumEntry> EnumEntries(FloatOrFloatRef) {
  static constexpr EnumEntry names[] = {{"Float", 0}, {"RefValue", 1}};
  return names;
}

class GameEventListener : public Component {
 public:
  // Configuration -------------------------------------------------------------------------------
  GameEvent* Event = nullptr;  // the event to answer
  bool UseDelay = false;       // answer after a delay instead of at once
  FloatOrFloatRef DelayType = FloatOrFloatRef::Float;
  float FloatDelay = 0.0f;       // seconds of real time, when DelayType is Float
  FloatRef* RefDelay = nullptr;  // holds the delay when DelayType is RefValue (read at raise time)
  bool HasCondition = false;
  RefValue* Reference = nullptr;  // the value compared
  NumberValueComparisonRule ResponseIfNumberComparison = NumberValueComparisonRule::LessThan;
  BoolValueComparisonRule CompareToValueBool = BoolValueComparisonRule::True;
  float CompareToValueFloat = 0.0f;
  float CompareToValueFloat01 = 0.0f;
  int CompareToValueInt = 0;
  ActionList Response;  // the answer

  // Operations ----------------------------------------------------------------------------------
  // Called by the event.
  void OnEventRaised() { GiveResponse(); }
  void GiveResponse();
  bool GetComparisonResult() const;

  void Describe(FieldVisitor& v) override {
    v.Field("Event", Event);
    v.Field("UseDelay", UseDelay);
    v.Field("DelayType", DelayType);
    v.Field("FloatDelay", FloatDelay, Range::AtLeast(0));
    v.Field("RefDelay", RefDelay);
    v.Field("HasCondition", HasCondition);
    v.Field("Reference", Reference);
    v.Field("ResponseIfNumberComparison", ResponseIfNumberComparison);
    v.Field("CompareToValueBool", CompareToValueBool);
    v.Field("CompareToValueFloat", CompareToValueFloat);
    v.Field("CompareToValueFloat01", CompareToValueFloat01, Range::Between(0, 1));
    v.Field("CompareToValueInt", CompareToValueInt);
    v.Field("Response", Response);
    v.Operation("GiveResponse", &GameEventListener::GiveResponse);
  }

  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace garrison::core
