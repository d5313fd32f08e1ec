#pragma once
// Easing functions: map normalised time t in 0..1 to progress (0 at t = 0, 1 at t = 1; back and
// elastic eases leave 0..1 on the way). The names are the designers' names for them, and the
// authored content refers to them by EaseFromName.

#include <cstdint>
#include <optional>
#include <string_view>

namespace garrison {

enum class Ease : std::uint8_t {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InExpo,
  OutExpo,
  InOutExpo,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

// How far back eases pull back (about 10 %); for elastic eases it is the amplitude.
inline constexpr float kDefaultOvershoot = 1.70158f;

namespace ease_internal {
// The eases that need a library call or many branches; t is already clamped to 0..1.
float EvaluateOutOfLine(Ease ease, float t, float overshoot);
}  // namespace ease_internal

// Progress at t (clamped to 0..1). `overshoot` shapes the back eases and is the elastic amplitude.
// The polynomial eases are inline: every running tween evaluates its ease every frame.
inline float EaseValue(Ease ease, float t, float overshoot = kDefaultOvershoot) {
  t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
  const float s = overshoot;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return -t * (t - 2.0f);
    case Ease::InOutQuad: {
      if (t < 0.5f) return 2.0f * t * t;
      const float u = -2.0f * t + 2.0f;
      return 1.0f - u * u * 0.5f;
    }
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      const float u = t - 1.0f;
      return u * u * u + 1.0f;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.0f * t * t * t;
      const float u = -2.0f * t + 2.0f;
      return 1.0f - u * u * u * 0.5f;
    }
    case Ease::InBack:
      return t * t * ((s + 1.0f) * t - s);
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return u * u * ((s + 1.0f) * u + s) + 1.0f;
    }
    default:
      return ease_internal::EvaluateOutOfLine(ease, t, overshoot);
  }
}
// "Linear", "OutQuad", "InOutBack", ...; nothing for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace garrison
