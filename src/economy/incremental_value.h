#pragma once
// A value that grows with a level: a price curve or a stat curve of an upgradable. Levels start
// at 1. Manual curves list the value per level (the last one holds beyond the list); linear ones
// add a fixed step per level; exponential ones grow by a factor and are rounded to whole numbers.

#include <span>
#include <string_view>
#include <vector>

#include "platform/describe.h"

namespace garrison::economy {

enum class IncrementType { ManualEntry = 0, Linear = 1, Exponential = 2 };
std::span<const EnumEntry> EnumEntries(IncrementType);

struct IncrementalValue {
  IncrementType UseType = IncrementType::ManualEntry;
  std::vector<double> ManualValues;  // value per level, index = level - 1
  double BaseValueLinear = 0.0;
  double IncrementLinear = 0.0;
  double BaseValueExpo = 0.0;
  double IncrementExpo = 0.0;

  void Describe(FieldVisitor& v) {
    v.Field("UseType", UseType);
    v.Field("ManualValues", ManualValues);
    v.Field("BaseValueLinear", BaseValueLinear);
    v.Field("IncrementLinear", IncrementLinear);
    v.Field("BaseValueExpo", BaseValueExpo);
    v.Field("IncrementExpo", IncrementExpo);
  }

  double GetValueOnLevel(int level) const;
  // A manual curve without values gives 0 at every level: free upgrades, a stat of nothing.
  bool IsEmpty() const { return UseType == IncrementType::ManualEntry && ManualValues.empty(); }
};

// The content check of a curve field, for every kind that holds one: refuses an empty curve,
// also one left out of the data altogether.
inline void RequireCurve(FieldVisitor& v, std::string_view field, const IncrementalValue& curve) {
  v.Require(!curve.IsEmpty(), field, "an empty curve: give ManualValues, or a Linear or Exponential UseType");
}

}  // namespace garrison::economy
