/*
 * Evaluates a curve through keys sorted by time, using cubic Hermite segments shaped by each key's
 * in and out tangents. The factory functions add points one by one and then compute the tangents
 * for the chosen mode. Evaluate depends on the time order, which the constructor and AddKey both
 * keep.
 */
#include "platform/curve.h"

#include <algorithm>
#include <cmath>

namespace garrison {

// A stable sort keeps keys of equal time in the order given; unlike AddKey, nothing is replaced
// here. Tangents stay as supplied.
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::FromPoints(std::span<const glm::vec2> points, TangentMode mode) {
  AnimationCurve curve;
  for (const glm::vec2& point : points) curve.AddKey(Keyframe{point.x, point.y, 0.0f, 0.0f});
  curve.SetTangents(mode);
  return curve;
}

AnimationCurve AnimationCurve::Linear(float time_start, float value_start, float time_end, float value_end) {
  const glm::vec2 points[] = {{time_start, value_start}, {time_end, value_end}};
  return FromPoints(points, TangentMode::Linear);
}

AnimationCurve AnimationCurve::EaseInOut(float time_start, float value_start, float time_end,
                                         float value_end) {
  const glm::vec2 points[] = {{time_start, value_start}, {time_end, value_end}};
  return FromPoints(points, TangentMode::Smooth);
}

AnimationCurve AnimationCurve::Constant(float time_start, float time_end, float value) {
  const glm::vec2 points[] = {{time_start, value}, {time_end, value}};
  return FromPoints(points, TangentMode::Linear);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  // Outside the keyed range the curve holds its end values instead of extrapolating.
  if (keys_.size() == 1 || time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // First key strictly after `time`; the segment is [upper - 1, upper].
  const auto upper = std::upper_bound(keys_.begin(), keys_.end(), time,
                                      [](float t, const Keyframe& key) { return t < key.time; });
  const Keyframe& a = *(upper - 1);
  const Keyframe& b = *upper;
  const float span = b.time - a.time;
  if (span <= 0.0f) return b.value;
  // An infinite tangent on either side of the segment makes it a step: the earlier value holds
  // until the next key's time. This must come before the sums below, which infinity would spoil.
  if (std::isinf(a.out_tangent) || std::isinf(b.in_tangent)) return a.value;
  const float s = (time - a.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  // Hermite weights. Tangents are slopes per unit of time, so they are scaled by the span. For
  // keys (0, 0) and (2, 10) with flat tangents, time 0.5 gives s = 0.25 and h01 = 0.15625, so the
  // value is 1.5625.
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  return h00 * a.value + h10 * span * a.out_tangent + h01 * b.value + h11 * span * b.in_tangent;
}

std::size_t AnimationCurve::AddKey(Keyframe key) {
  const auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                                   [](const Keyframe& k, float t) { return k.time < t; });
  // A key at exactly the same time is replaced, so adding keys creates no duplicates and the
  // returned index names the new key.
  if (at != keys_.end() && at->time == key.time) {
    *at = key;
    return static_cast<std::size_t>(at - keys_.begin());
  }
  return static_cast<std::size_t>(keys_.insert(at, key) - keys_.begin());
}

std::size_t AnimationCurve::AddKey(float time, float value, TangentMode mode) {
  const std::size_t index = AddKey(Keyframe{time, value, 0.0f, 0.0f});
  // The new key changes its neighbours' slopes too.
  const std::size_t first = index > 0 ? index - 1 : 0;
  const std::size_t last = std::min(index + 1, keys_.size() - 1);
  // Neighbours are recomputed with the same mode, so tangents set on them by hand are lost.
  for (std::size_t i = first; i <= last; ++i) ComputeTangent(i, mode);
  return index;
}

void AnimationCurve::SetTangents(TangentMode mode) {
  for (std::size_t i = 0; i < keys_.size(); ++i) ComputeTangent(i, mode);
}

// For keys (0, 0), (1, 2) and (3, 3), Linear gives the middle key an in slope of 2 and an out
// slope of 0.5, while the other path gives both sides the slope between its neighbours, 3 / 3 = 1.
// On that other path the end keys are flat.
void AnimationCurve::ComputeTangent(std::size_t index, TangentMode mode) {
  Keyframe& key = keys_[index];
  const bool has_previous = index > 0;
  const bool has_next = index + 1 < keys_.size();
  auto slope = [](const Keyframe& a, const Keyframe& b) {
    const float span = b.time - a.time;
    return span > 0.0f ? (b.value - a.value) / span : 0.0f;
  };
  if (mode == TangentMode::Linear) {
    const float in =
        has_previous ? slope(keys_[index - 1], key) : (has_next ? slope(key, keys_[index + 1]) : 0.0f);
    const float out = has_next ? slope(key, keys_[index + 1]) : in;
    key.in_tangent = in;
    key.out_tangent = out;
    return;
  }
  if (has_previous && has_next) {
    const float s = slope(keys_[index - 1], keys_[index + 1]);
    key.in_tangent = s;
    key.out_tangent = s;
  } else {
    key.in_tangent = 0.0f;
    key.out_tangent = 0.0f;
  }
}

}  // namespace garrison
