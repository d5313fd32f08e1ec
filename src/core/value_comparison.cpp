/*
 * Decides whether the current value of a reference passes an authored comparison. CompareReference
 * finds the reference's kind by trying one cast after another, picks the right-hand side that
 * belongs to that kind, and hands numbers to one shared template while answering bools itself.
 * Nothing is kept between calls, so each answer holds for the value at that moment.
 */
#include "core/value_comparison.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace garrison::core {
namespace {

template <class V>
bool CompareNumber(V value, V compared, NumberValueComparisonRule rule, bool approximate_equal) {
  switch (rule) {
    case NumberValueComparisonRule::LessThan:
      return value < compared;
    case NumberValueComparisonRule::LessOrEqual:
      return value <= compared;
    case NumberValueComparisonRule::EqualTo:
      // Only EqualTo is tolerant. LessOrEqual and GreaterOrEqual stay exact for floats, so a value
      // a hair above the compared one can pass EqualTo and still fail LessOrEqual.
      if constexpr (std::is_floating_point_v<V>) {
        if (approximate_equal) return Approximately(value, compared);
      }
      return value == compared;
    case NumberValueComparisonRule::GreaterOrEqual:
      return value >= compared;
    case NumberValueComparisonRule::GreaterThan:
      return value > compared;
  }
  return false;
}

}  // namespace

bool Approximately(float a, float b) {
  // For 100 and 100.00005 the tolerance is about 0.0001, so they match. At 0 and 0 the relative
  // part is zero, and without the tiny floor the strict less-than would call them different.
  const float tolerance = std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)),
                                   std::numeric_limits<float>::denorm_min() * 8.0f);
  return std::fabs(b - a) < tolerance;
}

bool CompareReference(const RefValue* reference, const ComparisonSettings& settings) {
  const NumberValueComparisonRule rule = settings.ResponseIfNumberComparison;
  if (const auto* int_ref = As<IntRef>(reference)) {
    return CompareNumber(int_ref->Value(), settings.CompareToValueInt, rule, false);
  }
  if (const auto* float_ref = As<FloatRef>(reference)) {
    return CompareNumber(float_ref->Value(), settings.CompareToValueFloat, rule, true);
  }
  if (const auto* float01_ref = As<Float01Ref>(reference)) {
    return CompareNumber(float01_ref->Value(), settings.CompareToValueFloat01, rule, true);
  }
  if (const auto* bool_ref = As<BoolRef>(reference)) {
    switch (settings.CompareToValueBool) {
      case BoolValueComparisonRule::True:
        return bool_ref->Value();
      case BoolValueComparisonRule::False:
        return !bool_ref->Value();
    }
  }
  return false;
}

bool IsComparable(const RefValue* reference) {
  return IsComparableNumber(reference) || IsComparableBool(reference);
}

bool IsComparableNumber(const RefValue* reference) {
  return As<IntRef>(reference) || As<FloatRef>(reference) || As<Float01Ref>(reference);
}

bool IsComparableBool(const RefValue* reference) {
  return As<BoolRef>(reference) != nullptr;
}

}  // namespace garrison::core
