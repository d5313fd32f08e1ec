/*
 * Parses a whole text as one number with std::from_chars, giving nullopt when it is empty,
 * malformed or out of range.
 */
#include "host/strict_number.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace garrison {

std::optional<int> ParseStrictInt(std::string_view text) {
  if (text.empty()) return std::nullopt;
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
  // For "12a" parsing succeeds but stops at 'a', so ptr != end rejects it.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::optional<float> ParseStrictFloat(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // from_chars takes "nan" and "inf" (any case); a tuned number is never one of those.
  for (char c : text) {
    const bool allowed = (c >= '0' && c <= '9') || c == '-' || c == '.' || c == 'e' || c == 'E' || c == '+';
    if (!allowed) return std::nullopt;
  }
  // The loop lets '+' through for exponents such as "1e+3"; a leading one is refused here.
  if (text.front() == '+') return std::nullopt;
  double value = 0.0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  // "1e39" fits a double but exceeds the float maximum of about 3.4e38, so it fails before the
  // cast.
  if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
    return std::nullopt;
  }
  return static_cast<float>(value);
}

}  // namespace garrison
