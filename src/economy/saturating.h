#pragma once
// Banked amounts and prices are ints that designers and remote values can push to the edge: a sum
// past the largest int stays at the largest int (shown as "INF") instead of wrapping to a debt,
// and a curve value too large for an int becomes the largest (or smallest) int.

#include <cmath>
#include <limits>

namespace garrison::economy {

inline int SaturatingAdd(int a, int b) {
  int sum = 0;
  if (__builtin_add_overflow(a, b, &sum))
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
  return sum;
}

inline int SaturatingSubtract(int a, int b) {
  int difference = 0;
  if (__builtin_sub_overflow(a, b, &difference))
    return b < 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
  return difference;
}

// Truncates towards zero like a cast, but saturates where a cast would be undefined; NaN is 0.
inline int SaturatingToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace garrison::economy
