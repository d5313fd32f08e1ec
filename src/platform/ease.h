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

// Progress at t (clamped to 0..1). `overshoot` shapes the back eases and is the elastic amplitude.
float EaseValue(Ease ease, float t, float overshoot = kDefaultOvershoot);
// "Linear", "OutQuad", "InOutBack", ...; nothing for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace garrison
