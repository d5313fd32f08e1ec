#include "core/color_extensions.h"

#include <algorithm>
#include <cmath>

namespace garrison::core {
namespace {

// Hue, saturation and value back to red, green and blue with neither saturation nor the result
// clamped (the platform's conversion clamps saturation, which would flatten the lighter shades).
Color HsvToRgbUnclamped(float h, float s, float v) {
  const float scaled = h * 6.0f;
  const float sector_floor = std::floor(scaled);
  const float f = scaled - sector_floor;
  int sector = static_cast<int>(sector_floor) % 6;
  if (sector < 0) sector += 6;
  const float p = v * (1.0f - s);
  const float q = v * (1.0f - s * f);
  const float t = v * (1.0f - s * (1.0f - f));
  switch (sector) {
    case 0:
      return {v, t, p, 1.0f};
    case 1:
      return {q, v, p, 1.0f};
    case 2:
      return {p, v, t, 1.0f};
    case 3:
      return {p, q, v, 1.0f};
    case 4:
      return {t, p, v, 1.0f};
    default:
      return {v, p, q, 1.0f};
  }
}

float Clamp01(float x) {
  return std::clamp(x, 0.0f, 1.0f);
}

}  // namespace

Color ColorExtensions::GetShadedColor(Color color, int shade) {
  if (shade == 0) return {color.r, color.g, color.b, 1.0f};
  float h = 0.0f;
  float s = 0.0f;
  float v = 0.0f;
  const float amount = static_cast<float>(shade);
  if (shade > 0) {
    const Color blended = Color::LerpUnclamped(color, Color::White(), Clamp01(0.25f * amount));
    Color::RGBToHSV(blended, h, s, v);
    s += 0.075f * amount;
    v += 0.05f * amount;
  } else {
    const Color blended = Color::LerpUnclamped(color, Color::Black(), Clamp01(0.25f * -amount));
    Color::RGBToHSV(blended, h, s, v);
    s += 0.06f * -amount;
    v += 0.06f * -amount;
  }
  return HsvToRgbUnclamped(h, s, v);
}

}  // namespace garrison::core
