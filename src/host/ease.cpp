/*
 * Maps a normalised time to an eased value for the curves that need more than simple arithmetic,
 * and converts between ease values and their names. EvaluateOutOfLine picks the formula; out and
 * in-out forms are mostly built by mirroring or halving the time of a base curve.
 */
#include "platform/ease.h"

#include <array>
#include <cmath>

#include "platform/math.h"

namespace garrison {
namespace {

constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.0f;

float OutBounce(float t) {
  constexpr float kN = 7.5625f;
  constexpr float kD = 2.75f;
  if (t < 1.0f / kD) return kN * t * t;
  if (t < 2.0f / kD) {
    t -= 1.5f / kD;
    return kN * t * t + 0.75f;
  }
  if (t < 2.5f / kD) {
    t -= 2.25f / kD;
    return kN * t * t + 0.9375f;
  }
  t -= 2.625f / kD;
  return kN * t * t + 0.984375f;
}

// Elastic with amplitude a and period p (both in units of the normalised time).
float InElastic(float t, float a, float p) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  float s;
  // asin needs an argument of at most 1, so smaller amplitudes are raised to 1. There the general
  // formula gives a quarter period, which is the value set here.
  if (a < 1.0f) {
    a = 1.0f;
    s = p / 4.0f;
  } else {
    s = p / kTwoPi * std::asin(1.0f / a);
  }
  t -= 1.0f;
  return -(a * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * kTwoPi / p));
}

float OutElastic(float t, float a, float p) {
  // The in curve turned around in both time and value, so the swing comes at the end.
  return 1.0f - InElastic(1.0f - t, a, p);
}

// Names are looked up by the numeric value of the enum in both directions, so their order must
// match the declaration of Ease.
constexpr std::array<std::string_view, 22> kNames = {
    "Linear",    "InSine",    "OutSine",    "InOutSine",    "InQuad", "OutQuad",
    "InOutQuad", "InCubic",   "OutCubic",   "InOutCubic",   "InExpo", "OutExpo",
    "InOutExpo", "InElastic", "OutElastic", "InOutElastic", "InBack", "OutBack",
    "InOutBack", "InBounce",  "OutBounce",  "InOutBounce",
};

}  // namespace

namespace ease_internal {

float EvaluateOutOfLine(Ease ease, float t, float overshoot) {
  // The same parameter is the amplitude for the elastic curves and the pull-back strength for
  // InOutBack; the other cases ignore it.
  const float s = overshoot;
  switch (ease) {
    case Ease::InSine:
      return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine:
      return std::sin(t * kHalfPi);
    case Ease::InOutSine:
      return -0.5f * (std::cos(kPi * t) - 1.0f);
    case Ease::InExpo:
      // The power alone would start at 2^-10, about 0.001, so the start is pinned to 0. OutExpo
      // pins its end in the same way.
      return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo:
      return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo: {
      if (t <= 0.0f) return 0.0f;
      if (t >= 1.0f) return 1.0f;
      if (t < 0.5f) return 0.5f * std::pow(2.0f, 20.0f * t - 10.0f);
      return 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
    }
    case Ease::InElastic:
      return InElastic(t, s, 0.3f);
    case Ease::OutElastic:
      return OutElastic(t, s, 0.3f);
    case Ease::InOutElastic: {
      if (t < 0.5f) return 0.5f * InElastic(2.0f * t, s, 0.45f);
      return 0.5f + 0.5f * OutElastic(2.0f * t - 1.0f, s, 0.45f);
    }
    case Ease::InOutBack: {
      const float k = s * 1.525f;
      if (t < 0.5f) {
        const float u = 2.0f * t;
        return 0.5f * (u * u * ((k + 1.0f) * u - k));
      }
      const float u = 2.0f * t - 2.0f;
      return 0.5f * (u * u * ((k + 1.0f) * u + k) + 2.0f);
    }
    case Ease::InBounce:
      return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      if (t < 0.5f) return 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t));
      return 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    default:  // the inline ones never come here; a value outside the enum stays linear
      return t;
  }
}

}  // namespace ease_internal

std::optional<Ease> EaseFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<Ease>(i);
  }
  return std::nullopt;
}

std::string_view EaseName(Ease ease) {
  const auto index = static_cast<std::size_t>(ease);
  return index < kNames.size() ? kNames[index] : std::string_view("Linear");
}

}  // namespace garrison
