#pragma once
// The comparison rules shared by ValueObserver and GameEventListener: a condition on the current
// value of a reference value.

#include "core/ref_value.h"
#include "platform/describe.h"

namespace garrison::core {

enum class NumberValueComparisonRule : int {
  LessThan = 0,
  LessOrEqual = 1,
  EqualTo = 2,
  GreaterOrEqual = 3,
  GreaterThan = 4,
};
inline std::span<const EnumEntry> EnumEntries(NumberValueComparisonRule) {
  static constexpr EnumEntry names[] = {
      {"LessThan", 0}, {"LessOrEqual", 1}, {"EqualTo", 2}, {"GreaterOrEqual", 3}, {"GreaterThan", 4}};
  return names;
}

enum class BoolValueComparisonRule : int {
  True = 0,
  False = 1,
};
inline std::span<const EnumEntry> EnumEntries(BoolValueComparisonRule) {
  static constexpr EnumEntry names[] = {{"True", 0}, {"False", 1}};
  return names;
}

// The authored right-hand sides; only the one matching the reference's kind is used.
struct ComparisonSettings {
  NumberValueComparisonRule ResponseIfNumberComparison = NumberValueComparisonRule::LessThan;
  BoolValueComparisonRule CompareToValueBool = BoolValueComparisonRule::True;
  float CompareToValueFloat = 0.0f;
  float CompareToValueFloat01 = 0.0f;
  int CompareToValueInt = 0;
};

// Whether the current value passes: ints exactly, both float kinds with EqualTo meaning
// approximately equal; false for the other kinds, an empty reference and a rule outside 0..4.
bool CompareReference(const RefValue* reference, const ComparisonSettings& settings);

// Approximate float equality: |b - a| < max(1e-6 * max(|a|, |b|), 8 * smallest positive float).
bool Approximately(float a, float b);

// Comparable kinds: any of the four; the three number kinds; a BoolRef. False when empty.
bool IsComparable(const RefValue* reference);
bool IsComparableNumber(const RefValue* reference);
bool IsComparableBool(const RefValue* reference);

}  // namespace garrison::core
