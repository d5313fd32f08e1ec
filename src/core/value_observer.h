#pragma once
// Turns a change of a reference value into an authored action list, optionally only when the new
// value passes a comparison. It answers writes made after it became active, never its own
// subscription; while disabled it misses writes and does not catch up.

#include "platform/describe.h"
#include "platform/action_list.h"
#include "core/ref_value.h"
#include "core/value_comparison.h"
#include "platform/component.h"

namespace garrison::core {

class ValueObserver : public Component {
 public:
  // Configuration (set by the builder before creation) -----------------------------------------
  RefValue* Reference = nullptr;  // the value to watch
  bool WaitUntilStart = true;     // become active at the end of the first frame, not when created
  bool HasCondition = false;      // answer only when the comparison holds (comparable kinds only)
  NumberValueComparisonRule ResponseIfNumberComparison = NumberValueComparisonRule::LessThan;
  BoolValueComparisonRule CompareToValueBool = BoolValueComparisonRule::True;
  float CompareToValueFloat = 0.0f;    // right-hand side for a FloatRef
  float CompareToValueFloat01 = 0.0f;  // right-hand side for a Float01Ref
  int CompareToValueInt = 0;           // right-hand side for an IntRef
  ActionList OnReferenceChanged;       // the response

  // Operations ----------------------------------------------------------------------------------
  void ResponseToValueChange();
  bool GetComparisonResult() const;
  bool ValidateIfComparable() const { return IsComparable(Reference); }
  bool ValidateIfComparableNumber() const { return IsComparableNumber(Reference); }
  bool ValidateIfComparableBool() const { return IsComparableBool(Reference); }

  bool IsActive() const { return _isActive; }

  void Describe(FieldVisitor& v) override {
    v.Field("Reference", Reference);
    v.Field("WaitUntilStart", WaitUntilStart);
    v.Field("HasCondition", HasCondition);
    v.Field("ResponseIfNumberComparison", ResponseIfNumberComparison);
    v.Field("CompareToValueBool", CompareToValueBool);
    v.Field("CompareToValueFloat", CompareToValueFloat);
    v.Field("CompareToValueFloat01", CompareToValueFloat01, Range::Between(0, 1));
    v.Field("CompareToValueInt", CompareToValueInt);
    v.Field("OnReferenceChanged", OnReferenceChanged);
    v.Operation("ResponseToValueChange", &ValueObserver::ResponseToValueChange);
  }

  void OnCreated() override;
  void OnEnabled() override;
  void OnFirstTick() override;
  void OnDisabled() override;

 private:
  bool _isActive = false;
  bool first_tick_done_ = false;
};

}  // namespace garrison::core
