#pragma once
// Maths helpers on glm in the game's convention: +x right, +y up, +z forward, angles in degrees
// unless a name says radians. A look rotation turns +z onto the given direction with +y as up.
// Euler angles are applied roll (z) first, then pitch (x), then yaw (y): q = yaw * pitch * roll.

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>

namespace garrison {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

// Scalars --------------------------------------------------------------------------------------
// Inline: tweens, eases and animation call it for every value they write.
inline float Clamp01(float value) {
  return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}
float Lerp(float from, float to, float t);  // t clamped to 0..1
float LerpUnclamped(float from, float to, float t);
// Where value lies between from and to (0..1, clamped); 0 when from == to.
float InverseLerp(float from, float to, float value);
// Wraps t into [0, length).
float Repeat(float t, float length);
// Goes 0 -> length -> 0 as t grows.
float PingPong(float t, float length);
// Moves current toward target by at most max_delta, never past it.
float MoveTowards(float current, float target, float max_delta);
// Shortest signed difference between two angles, in -180..180.
float DeltaAngle(float current, float target);
float LerpAngle(float from, float to, float t);
// Critically damped spring toward target (velocity is kept by the caller between calls).
float SmoothDamp(float current, float target, float& velocity, float smooth_time, float delta_time,
                 float max_speed = std::numeric_limits<float>::infinity());
// Equal within a tolerance scaled to the magnitude of the operands.
bool Approximately(float a, float b);

// Vectors --------------------------------------------------------------------------------------
glm::vec3 Lerp(glm::vec3 from, glm::vec3 to, float t);  // t clamped to 0..1
inline glm::vec3 LerpUnclamped(glm::vec3 from, glm::vec3 to, float t) {
  return from + (to - from) * t;
}
glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float max_distance);
// Turns current toward target by at most max_radians and changes its length by at most
// max_magnitude; vectors pointing apart turn about an axis perpendicular to current.
glm::vec3 RotateTowards(glm::vec3 current, glm::vec3 target, float max_radians, float max_magnitude);
glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smooth_time,
                     float delta_time, float max_speed = std::numeric_limits<float>::infinity());
// Unsigned angle between two directions in degrees (0 when either is zero).
float Angle(glm::vec3 from, glm::vec3 to);
// The angle from `from` to `to` in degrees, positive when cross(from, to) points along `axis`
// (so +z to +x about +y is +90, a turn to the right).
float SignedAngle(glm::vec3 from, glm::vec3 to, glm::vec3 axis);
// The vector with its height removed.
glm::vec3 FlatY(glm::vec3 v);
// Unit vector from `from` to `to`; zero when the points are closer than 0.00001.
glm::vec3 DirectionTo(glm::vec3 from, glm::vec3 to);
// Points equal within 0.00001 (squared distance below 1e-10), the usual "same place" test.
bool Approximately(glm::vec3 a, glm::vec3 b);

// Rotations ------------------------------------------------------------------------------------
// Rotation that turns +z onto forward and keeps +y as close to up as possible. Identity for a zero
// forward; a forward parallel to up picks another up so the result stays well defined.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = {0.0f, 1.0f, 0.0f});
// Spherical interpolation along the shorter arc; t clamped to 0..1 (unclamped variant extrapolates).
glm::quat Slerp(glm::quat from, glm::quat to, float t);
glm::quat SlerpUnclamped(glm::quat from, glm::quat to, float t);
// The arc of a slerp, worked out once for many points along it (a rotation tween's every frame):
// SlerpAt(MakeSlerpArc(from, to), t) is exactly SlerpUnclamped(from, to, t).
struct SlerpArc {
  glm::quat from{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat to{1.0f, 0.0f, 0.0f, 0.0f};  // on from's side of the sphere
  float theta = 0.0f;
  float sin_theta = 0.0f;
  bool linear = true;  // nearly the same rotation: interpolated linearly
};
SlerpArc MakeSlerpArc(glm::quat from, glm::quat to);
// Inline: rotation tweens evaluate their arc for every frame they play.
inline glm::quat SlerpAt(const SlerpArc& arc, float t) {
  const glm::quat& from = arc.from;
  const glm::quat& to = arc.to;
  if (arc.linear) {
    return glm::normalize(glm::quat(from.w + (to.w - from.w) * t, from.x + (to.x - from.x) * t,
                                    from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t));
  }
  const float a = std::sin((1.0f - t) * arc.theta) / arc.sin_theta;
  const float b = std::sin(t * arc.theta) / arc.sin_theta;
  return glm::normalize(
      glm::quat(a * from.w + b * to.w, a * from.x + b * to.x, a * from.y + b * to.y, a * from.z + b * to.z));
}
// Normalised linear interpolation along the shorter arc; t clamped to 0..1.
glm::quat Nlerp(glm::quat from, glm::quat to, float t);
// Turns from toward to by at most max_degrees.
glm::quat RotateTowards(glm::quat from, glm::quat to, float max_degrees);
// Angle between two rotations in degrees (0..180).
float Angle(glm::quat a, glm::quat b);
// Degrees to rotation and back; EulerAngles returns each angle in 0..360.
glm::quat Euler(glm::vec3 degrees);
glm::vec3 EulerAngles(glm::quat rotation);
glm::quat AngleAxis(float degrees, glm::vec3 axis);
// Rotation that turns direction `from` onto direction `to` along the shortest arc.
glm::quat FromToRotation(glm::vec3 from, glm::vec3 to);

}  // namespace garrison
