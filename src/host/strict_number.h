#pragma once
// Locale-independent, strict parsing of numbers written as text (remote values, settings).
// The whole text must be the number: no spaces, no sign '+', no thousands separators, no decimal
// comma. Out-of-range and non-finite values fail.

#include <optional>
#include <string_view>

namespace garrison {

// Decimal integer: an optional '-' then digits ("12", "-3"; not "7.0", "1e3", "0x10", " 1").
std::optional<int> ParseStrictInt(std::string_view text);
// Decimal floating point ("0.15", "-2", "1e-3", ".5"); not "nan", "inf", "1,1" or a value outside
// the float range.
std::optional<float> ParseStrictFloat(std::string_view text);

}  // namespace garrison
