#pragma once
// Shades of one base colour for the user-interface theming: positive shades are lighter and more
// saturated, negative ones darker.

#include "platform/color.h"

namespace garrison::core {

class ColorExtensions {
 public:
  // The result is opaque and not clamped: strong shades may leave 0..1, as the theme expects.
  static Color GetShadedColor(Color color, int shade);
};

}  // namespace garrison::core
