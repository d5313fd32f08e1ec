#include "core/time_format.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace garrison::core {

std::string TimeFormat::FormatTime(float seconds) {
  // A duration holds whole milliseconds: rounded half away from zero, and bounded so that an
  // absurd value gives an absurd but valid text instead of overflowing.
  constexpr double kMaxMilliseconds = 922337203685477.0;
  double milliseconds = std::isnan(seconds) ? 0.0 : static_cast<double>(seconds) * 1000.0;
  milliseconds += milliseconds >= 0.0 ? 0.5 : -0.5;
  if (milliseconds > kMaxMilliseconds) milliseconds = kMaxMilliseconds;
  if (milliseconds < -kMaxMilliseconds) milliseconds = -kMaxMilliseconds;
  const std::int64_t total = static_cast<std::int64_t>(milliseconds);

  // Components truncate toward zero, so a negative duration has negative components.
  const std::int64_t h = total / 3600000 % 24;
  const std::int64_t m = total / 60000 % 60;
  const std::int64_t s = total / 1000 % 60;

  if (h <= 0 && m <= 0) return std::to_string(s) + "s";
  if (h <= 0) return std::to_string(m) + "m " + std::to_string(s) + "s";
  return std::to_string(h) + "h " + std::to_string(m) + "m " + std::to_string(s) + "s";
}

}  // namespace garrison::core
