#pragma once
// Linear RGBA colour with components in 0..1, and HSV conversion (hue, saturation, value in 0..1).

#include <glm/glm.hpp>

namespace garrison {

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }

  friend bool operator==(const Color&, const Color&) = default;
  friend Color operator*(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a * k}; }
  friend Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
  friend Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }

  // Component-wise interpolation; t is clamped to 0..1.
  static Color Lerp(Color from, Color to, float t);
  static Color LerpUnclamped(Color from, Color to, float t);
  // h, s, v in 0..1 (h wraps); alpha 1.
  static Color HSVToRGB(float h, float s, float v);
  // Writes hue, saturation and value in 0..1.
  static void RGBToHSV(Color c, float& h, float& s, float& v);
};

}  // namespace garrison
