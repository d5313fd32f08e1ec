/*
 * Blends colours and converts between RGB and HSV, with hue as a fraction of a full turn. The two
 * conversions use the same six hue sectors, so HSVToRGB undoes RGBToHSV for ordinary colours,
 * except that alpha comes back as 1.
 */
#include "platform/color.h"

#include <algorithm>
#include <cmath>

namespace garrison {

Color Color::LerpUnclamped(Color from, Color to, float t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

Color Color::Lerp(Color from, Color to, float t) { return LerpUnclamped(from, to, std::clamp(t, 0.0f, 1.0f)); }

Color Color::HSVToRGB(float h, float s, float v) {
  // Hue wraps around: 1.25 and -0.75 both become 0.25.
  h = h - std::floor(h);
  s = std::clamp(s, 0.0f, 1.0f);
  const float scaled = h * 6.0f;
  // A tiny negative hue can round up to exactly 1 after wrapping, which scales to 6; the modulo
  // brings it back to sector 0.
  const int sector = static_cast<int>(scaled) % 6;
  const float f = scaled - std::floor(scaled);
  const float p = v * (1.0f - s);
  const float q = v * (1.0f - s * f);
  const float t = v * (1.0f - s * (1.0f - f));
  switch (sector) {
    case 0: return {v, t, p, 1.0f};
    case 1: return {q, v, p, 1.0f};
    case 2: return {p, v, t, 1.0f};
    case 3: return {p, q, v, 1.0f};
    case 4: return {t, p, v, 1.0f};
    default: return {v, p, q, 1.0f};
  }
}

void Color::RGBToHSV(Color c, float& h, float& s, float& v) {
  const float max = std::max({c.r, c.g, c.b});
  const float min = std::min({c.r, c.g, c.b});
  const float delta = max - min;
  v = max;
  s = max > 0.0f ? delta / max : 0.0f;
  // Greys have no hue, so 0 is reported and the divisions by delta are skipped.
  if (delta <= 0.0f) {
    h = 0.0f;
    return;
  }
  float hue;
  if (max == c.r) {
    hue = (c.g - c.b) / delta;
    if (hue < 0.0f) hue += 6.0f;
  } else if (max == c.g) {
    hue = (c.b - c.r) / delta + 2.0f;
  } else {
    hue = (c.r - c.g) / delta + 4.0f;
  }
  h = hue / 6.0f;
}

}  // namespace garrison
