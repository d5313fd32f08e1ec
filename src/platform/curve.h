#pragma once
// Authored curves: keyframes (time, value, in and out slopes) joined by cubic Hermite segments.
// Used as custom tween eases and wherever designers shape a value over time or distance.
// Outside the keyed range the curve holds its first or last value. An infinite slope on either
// side of a segment makes it a step (the segment holds its left value).

#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <vector>

namespace garrison {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float in_tangent = 0.0f;   // slope (value per time) arriving at the key
  float out_tangent = 0.0f;  // slope leaving the key
};

// How the slopes of keys added without explicit ones are chosen.
enum class TangentMode : std::uint8_t {
  // Straight lines between keys.
  Linear,
  // A smooth pass through every key: an inner key takes the slope between its neighbours, the
  // end keys are flat (so a two-key curve eases in and out).
  Smooth,
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys as authored, slopes included; sorted by time.
  explicit AnimationCurve(std::vector<Keyframe> keys);
  // Points (time, value) with slopes chosen by `mode`.
  static AnimationCurve FromPoints(std::span<const glm::vec2> points, TangentMode mode);
  static AnimationCurve Linear(float time_start, float value_start, float time_end, float value_end);
  static AnimationCurve EaseInOut(float time_start, float value_start, float time_end, float value_end);
  static AnimationCurve Constant(float time_start, float time_end, float value);

  float Evaluate(float time) const;

  // Inserts a key keeping time order (a key at an existing time replaces it); returns its index.
  std::size_t AddKey(Keyframe key);
  // Inserts a key and chooses its slopes (and its neighbours') by `mode`.
  std::size_t AddKey(float time, float value, TangentMode mode = TangentMode::Smooth);
  // Recomputes every key's slopes.
  void SetTangents(TangentMode mode);

  const std::vector<Keyframe>& Keys() const { return keys_; }
  std::size_t Length() const { return keys_.size(); }
  bool Empty() const { return keys_.empty(); }
  float StartTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
  float EndTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

 private:
  void ComputeTangent(std::size_t index, TangentMode mode);
  std::vector<Keyframe> keys_;
};

}  // namespace garrison
