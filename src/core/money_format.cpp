#include "core/money_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace garrison::core {
namespace {

// Formats a positive single-precision value with exactly one decimal the way the UI's number
// formatter always has: the float is first reduced to its 7 significant digits, and that digit
// string is rounded half away from zero. So 10.25 shows as 10.3 and 10.15 (held as 10.1499996)
// also as 10.2, where printf would give 10.2 and 10.1.
std::string FormatOneDecimal(float value) {
  if (!(value > 0.0f)) return "0.0";
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.6e", static_cast<double>(value));
  // buffer: d.dddddde[+-]XX
  std::string digits;
  digits += buffer[0];
  digits.append(buffer + 2, 6);
  const int exponent = std::atoi(buffer + 9);  // value = d.dddddd x 10^exponent

  // Position of the decimal point in `digits`: exponent + 1 integer digits. Keep one decimal.
  const int integer_digits = exponent + 1;
  const int keep = integer_digits + 1;
  if (keep <= 0) {
    // Below 0.05 rounds to 0.0; from 0.05 up to 0.1 only when keep is exactly 0.
    const bool round_up = keep == 0 && digits[0] >= '5';
    return round_up ? "0.1" : "0.0";
  }
  std::string kept = digits.substr(0, std::min<std::size_t>(digits.size(), static_cast<std::size_t>(keep)));
  while (static_cast<int>(kept.size()) < keep) kept += '0';
  const bool round_up =
      keep < static_cast<int>(digits.size()) && digits[static_cast<std::size_t>(keep)] >= '5';
  int lead = integer_digits;
  if (round_up) {
    int i = keep - 1;
    for (; i >= 0; --i) {
      if (kept[static_cast<std::size_t>(i)] == '9') {
        kept[static_cast<std::size_t>(i)] = '0';
      } else {
        ++kept[static_cast<std::size_t>(i)];
        break;
      }
    }
    if (i < 0) {
      kept.insert(kept.begin(), '1');
      ++lead;
    }
  }
  std::string integer_part = lead > 0 ? kept.substr(0, static_cast<std::size_t>(lead)) : "0";
  return integer_part + "." + kept.substr(kept.size() - 1);
}

}  // namespace

std::string MoneyFormat::DefaultWithoutIcon(int amount) {
  if (amount == std::numeric_limits<int>::max()) return "INF";
  // Zero and negative amounts have no digit count (log10 is -inf or NaN); they print plainly.
  if (amount <= 0) return std::to_string(amount);

  // The digit count is taken in single precision, so 999 999 999 (held as 1e9) counts ten digits.
  const float as_float = static_cast<float>(amount);
  const float log = static_cast<float>(std::log10(static_cast<double>(as_float)));
  const int digits = static_cast<int>(std::floor(log + 1.0f));

  if (digits <= 4) return std::to_string(amount);
  if (digits <= 6) return FormatOneDecimal(as_float / 1000.0f) + "K";
  if (digits <= 9) return FormatOneDecimal(as_float / 1000000.0f) + "M";
  return FormatOneDecimal(as_float / 1000000000.0f) + "B";
}

std::string MoneyFormat::Default(int amount) {
  return DefaultWithoutIcon(amount) + ICON_TAG;
}

}  // namespace garrison::core
