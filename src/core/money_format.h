#pragma once
// Money texts shown on every price and balance: plain below 10 000, then K, M and B with one decimal.

#include <string>

namespace garrison::core {

class MoneyFormat {
 public:
  // Without the banknote icon, e.g. "9999", "10.0K", "1.5M", "INF" for the largest int.
  static std::string DefaultWithoutIcon(int amount);
  // With the inline banknote icon that the text renderer swaps for sprite 0 of the icon sheet.
  static std::string Default(int amount);

  static constexpr const char* ICON_TAG = "<sprite=0>";
};

}  // namespace garrison::core
