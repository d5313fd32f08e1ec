#include "economy/incremental_value.h"

#include <algorithm>
#include <cmath>

namespace garrison::economy {
namespace {

constexpr EnumEntry INCREMENT_TYPE_ENTRIES[] = {{"ManualEntry", 0}, {"Linear", 1}, {"Exponential", 2}};

}  // namespace

std::span<const EnumEntry> EnumEntries(IncrementType) {
  return INCREMENT_TYPE_ENTRIES;
}

double IncrementalValue::GetValueOnLevel(int level) const {
  // Levels are ints; the steps are taken in double so that no level overflows an int on the way.
  const double steps = static_cast<double>(level) - 1.0;
  switch (UseType) {
    case IncrementType::ManualEntry: {
      if (ManualValues.empty()) return 0.0;
      const auto last = static_cast<long long>(ManualValues.size()) - 1;
      const long long index = std::clamp(static_cast<long long>(level) - 1, 0LL, last);
      return ManualValues[static_cast<std::size_t>(index)];
    }
    case IncrementType::Linear:
      return BaseValueLinear + IncrementLinear * steps;
    case IncrementType::Exponential:
      // Halves go to the even neighbour (the default rounding mode), as designers' tables expect:
      // 67.5 becomes 68, 66.5 becomes 66.
      return std::nearbyint(BaseValueExpo * static_cast<double>(level) * std::pow(IncrementExpo, steps));
  }
  return 0.0;
}

}  // namespace garrison::economy
