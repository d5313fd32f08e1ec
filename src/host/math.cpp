/*
 * Interpolation, damping, angle and rotation helpers for floats, vectors and quaternions. Lerp and
 * Slerp limit t to 0..1 and hand over to their unclamped forms, and the angle differences rest on
 * Repeat. Degenerate input such as a zero length or an empty range gets a defined result (zero,
 * the target or the identity) instead of a division by zero. Angles are in degrees, except for the
 * vector RotateTowards and the theta of a slerp arc, which use radians.
 */
#include "platform/math.h"

#include <algorithm>
#include <cmath>

namespace garrison {

// Scalars --------------------------------------------------------------------------------------

float LerpUnclamped(float from, float to, float t) {
  return from + (to - from) * t;
}
float Lerp(float from, float to, float t) {
  return LerpUnclamped(from, to, Clamp01(t));
}

float InverseLerp(float from, float to, float value) {
  // An empty range has no fraction to give and would divide by zero.
  if (from == to) return 0.0f;
  return Clamp01((value - from) / (to - from));
}

float Repeat(float t, float length) {
  if (length <= 0.0f) return 0.0f;
  // floor rounds down, so negative input wraps upwards: -30 with length 360 gives -30 + 360 = 330.
  // The clamp below absorbs rounding error.
  const float r = t - std::floor(t / length) * length;
  return std::clamp(r, 0.0f, length);
}

float PingPong(float t, float length) {
  if (length <= 0.0f) return 0.0f;
  const float r = Repeat(t, length * 2.0f);
  // Folds a period of twice the length into a rise and a fall: with length 3, t = 4 gives 3 - |4 -
  // 3| = 2.
  return length - std::abs(r - length);
}

float MoveTowards(float current, float target, float max_delta) {
  // Landing exactly on the target prevents overshoot. A negative max_delta never passes this test
  // and moves away from the target.
  if (std::abs(target - current) <= max_delta) return target;
  return current + (target > current ? max_delta : -max_delta);
}

float DeltaAngle(float current, float target) {
  // Takes the shorter way round: 10 to 350 gives 340, then -20. Exactly 180 stays positive.
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float LerpAngle(float from, float to, float t) {
  // The result is not wrapped: from 350 to 10 at t = 0.5 it is 360.
  return from + DeltaAngle(from, to) * Clamp01(t);
}

// The velocity is read and written back, so the caller must keep it between steps and pass the
// same variable each time.
float SmoothDamp(float current, float target, float& velocity, float smooth_time, float delta_time,
                 float max_speed) {
  // Critically damped spring, solved with the usual polynomial approximation of exp(-x).
  smooth_time = std::max(0.0001f, smooth_time);
  const float omega = 2.0f / smooth_time;
  const float x = omega * delta_time;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float original_target = target;
  const float max_change = max_speed * smooth_time;
  // Limiting the distance to max_speed * smooth_time limits the pull. The working target moves
  // closer to match, and the real one is kept for the overshoot test.
  const float change = std::clamp(current - target, -max_change, max_change);
  target = current - change;
  const float temp = (velocity + omega * change) * delta_time;
  velocity = (velocity - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  // Never overshoot the real target.
  if ((original_target - current > 0.0f) == (result > original_target)) {
    result = original_target;
    velocity = delta_time > 0.0f ? (result - original_target) / delta_time : 0.0f;
  }
  return result;
}

bool Approximately(float a, float b) {
  const float scale = std::max(std::abs(a), std::abs(b));
  // The tolerance grows with the values, 0.001 at 1000, and has a fixed floor so that numbers near
  // zero can still match.
  return std::abs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::epsilon() * 8.0f);
}

// Vectors --------------------------------------------------------------------------------------

glm::vec3 Lerp(glm::vec3 from, glm::vec3 to, float t) {
  return LerpUnclamped(from, to, Clamp01(t));
}

glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float max_distance) {
  const glm::vec3 delta = target - current;
  const float sq = glm::dot(delta, delta);
  // Zero distance must leave here, as the next line divides by it. The sign test is needed because
  // squaring would make a negative max_distance look positive.
  if (sq == 0.0f || (max_distance >= 0.0f && sq <= max_distance * max_distance)) return target;
  return current + delta / std::sqrt(sq) * max_distance;
}

namespace {

constexpr float kDirectionEpsilon = 0.00001f;

glm::vec3 AnyPerpendicular(glm::vec3 v) {
  // Cross with the world axis least aligned with v.
  const glm::vec3 a = std::abs(v.x) < 0.57735f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
  return glm::normalize(glm::cross(v, a));
}

}  // namespace

// Direction and length change separately: the turn is limited by max_radians, the length by
// max_magnitude.
glm::vec3 RotateTowards(glm::vec3 current, glm::vec3 target, float max_radians, float max_magnitude) {
  const float current_length = glm::length(current);
  const float target_length = glm::length(target);
  // A vector this short has no usable direction to turn, so it moves in a straight line instead.
  if (current_length <= kDirectionEpsilon || target_length <= kDirectionEpsilon) {
    return MoveTowards(current, target, max_magnitude);
  }
  const glm::vec3 from_dir = current / current_length;
  const glm::vec3 to_dir = target / target_length;
  const float cos_angle = std::clamp(glm::dot(from_dir, to_dir), -1.0f, 1.0f);
  const float new_length = MoveTowards(current_length, target_length, max_magnitude);
  // Parallel directions have a cross product near zero, which cannot be normalised into an axis.
  // Opposite ones have the same problem below, where any perpendicular axis serves for the half
  // turn.
  if (cos_angle > 1.0f - 1e-6f) return to_dir * new_length;
  glm::vec3 axis;
  if (cos_angle < -1.0f + 1e-6f) {
    axis = AnyPerpendicular(from_dir);
  } else {
    axis = glm::normalize(glm::cross(from_dir, to_dir));
  }
  const float angle = std::acos(cos_angle);
  const float turn = std::min(max_radians, angle);
  const glm::vec3 turned = glm::angleAxis(turn, axis) * from_dir;
  return glm::normalize(turned) * new_length;
}

glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smooth_time,
                     float delta_time, float max_speed) {
  smooth_time = std::max(0.0001f, smooth_time);
  const float omega = 2.0f / smooth_time;
  const float x = omega * delta_time;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const glm::vec3 original_target = target;
  glm::vec3 change = current - target;
  const float max_change = max_speed * smooth_time;
  const float change_sq = glm::dot(change, change);
  // Shortens the vector as a whole, so the limit does not bend its direction as a limit per axis
  // would.
  if (change_sq > max_change * max_change) change = change / std::sqrt(change_sq) * max_change;
  target = current - change;
  const glm::vec3 temp = (velocity + omega * change) * delta_time;
  velocity = (velocity - omega * temp) * decay;
  glm::vec3 result = target + (change + temp) * decay;
  // A positive dot means the result lies beyond the target as seen from the start, so it stops on
  // the target.
  if (glm::dot(original_target - current, result - original_target) > 0.0f) {
    result = original_target;
    velocity = glm::vec3(0.0f);
  }
  return result;
}

float Angle(glm::vec3 from, glm::vec3 to) {
  const float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (denominator < 1e-15f) return 0.0f;
  const float cos_angle = std::clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
  return std::acos(cos_angle) * kRadToDeg;
}

float SignedAngle(glm::vec3 from, glm::vec3 to, glm::vec3 axis) {
  const float unsigned_angle = Angle(from, to);
  // The sign follows the cross product: from x to y about z is +90, about -z it is -90. An axis
  // square to the cross product gives the positive angle.
  return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -unsigned_angle : unsigned_angle;
}

glm::vec3 FlatY(glm::vec3 v) {
  return {v.x, 0.0f, v.z};
}

glm::vec3 DirectionTo(glm::vec3 from, glm::vec3 to) {
  const glm::vec3 delta = to - from;
  const float length = glm::length(delta);
  // Callers must expect a zero vector here, not a unit one, when the points nearly coincide.
  if (length < kDirectionEpsilon) return glm::vec3(0.0f);
  return delta / length;
}

bool Approximately(glm::vec3 a, glm::vec3 b) {
  const glm::vec3 d = a - b;
  // Compares the squared distance, so points closer than 0.00001 match whatever their size.
  return glm::dot(d, d) < 1e-10f;
}

// Rotations ------------------------------------------------------------------------------------

glm::quat LookRotation(glm::vec3 forward, glm::vec3 up) {
  const float forward_length = glm::length(forward);
  if (forward_length < 1e-6f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  const glm::vec3 z = forward / forward_length;
  glm::vec3 x = glm::cross(up, z);
  float x_length = glm::length(x);
  if (x_length < 1e-6f) {
    // Looking straight along up: any right axis will do, pick one that is stable.
    x = glm::cross(std::abs(z.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0), z);
    x_length = glm::length(x);
  }
  x /= x_length;
  const glm::vec3 y = glm::cross(z, x);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

SlerpArc MakeSlerpArc(glm::quat from, glm::quat to) {
  SlerpArc arc;
  arc.from = from;
  float cos_theta = glm::dot(from, to);
  // A quaternion and its negative are the same rotation; flipping one when the dot is negative
  // takes the shorter arc.
  if (cos_theta < 0.0f) {
    to = -to;
    cos_theta = -cos_theta;
  }
  arc.to = to;
  // Nearly the same rotation: linear is exact enough and avoids dividing by sin(0).
  arc.linear = cos_theta > 0.9995f;
  // theta and sin_theta are set only for a non-linear arc. They do not depend on t, so one arc can
  // serve many values of t.
  if (!arc.linear) {
    arc.theta = std::acos(std::min(cos_theta, 1.0f));
    arc.sin_theta = std::sin(arc.theta);
  }
  return arc;
}

glm::quat SlerpUnclamped(glm::quat from, glm::quat to, float t) {
  return SlerpAt(MakeSlerpArc(from, to), t);
}

glm::quat Slerp(glm::quat from, glm::quat to, float t) {
  return SlerpUnclamped(from, to, Clamp01(t));
}

glm::quat Nlerp(glm::quat from, glm::quat to, float t) {
  t = Clamp01(t);
  if (glm::dot(from, to) < 0.0f) to = -to;
  // Blends in a straight line and rescales to unit length: the same path as Slerp, but not at
  // constant speed.
  return glm::normalize(glm::quat(from.w + (to.w - from.w) * t, from.x + (to.x - from.x) * t,
                                  from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t));
}

float Angle(glm::quat a, glm::quat b) {
  const float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
  // The dot is the cosine of half the angle, so rotations within about 0.16 degrees count as
  // equal. RotateTowards relies on this exact 0 to avoid dividing by a tiny angle.
  if (d > 1.0f - 1e-6f) return 0.0f;
  return 2.0f * std::acos(d) * kRadToDeg;
}

glm::quat RotateTowards(glm::quat from, glm::quat to, float max_degrees) {
  const float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // The step becomes a fraction of the arc: 10 degrees out of 40 is t = 0.25.
  return SlerpUnclamped(from, to, std::min(1.0f, max_degrees / angle));
}

glm::quat AngleAxis(float degrees, glm::vec3 axis) {
  const float length = glm::length(axis);
  if (length < 1e-6f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  return glm::angleAxis(degrees * kDegToRad, axis / length);
}

glm::quat Euler(glm::vec3 degrees) {
  const glm::quat yaw = glm::angleAxis(degrees.y * kDegToRad, glm::vec3(0, 1, 0));
  const glm::quat pitch = glm::angleAxis(degrees.x * kDegToRad, glm::vec3(1, 0, 0));
  const glm::quat roll = glm::angleAxis(degrees.z * kDegToRad, glm::vec3(0, 0, 1));
  // Applied from right to left: roll about z, then pitch about x, then yaw about y. EulerAngles
  // takes the matrix apart in this same order, so the two must change together.
  return yaw * pitch * roll;
}

namespace {
float Wrap360(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  // Adding 360 to a tiny negative number can round to 360 itself; returning 0 keeps the range
  // below 360.
  return wrapped >= 360.0f ? 0.0f : wrapped;
}
}  // namespace

glm::vec3 EulerAngles(glm::quat rotation) {
  // For R = Ry * Rx * Rz: m(1,2) = -sin(pitch), m(0,2)/m(2,2) give yaw, m(1,0)/m(1,1) give roll
  // (glm stores columns first, so m(row, col) is m[col][row]).
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  const float sin_pitch = std::clamp(-m[2][1], -1.0f, 1.0f);
  const float pitch = std::asin(sin_pitch);
  float yaw;
  float roll;
  if (std::abs(sin_pitch) < 0.99999f) {
    yaw = std::atan2(m[2][0], m[2][2]);
    roll = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: yaw and roll turn about the same axis, put it all in yaw.
    yaw = std::atan2(-m[0][2], m[0][0]);
    roll = 0.0f;
  }
  // Negative angles come out wrapped: a pitch of -30 is returned as 330.
  return {Wrap360(pitch * kRadToDeg), Wrap360(yaw * kRadToDeg), Wrap360(roll * kRadToDeg)};
}

glm::quat FromToRotation(glm::vec3 from, glm::vec3 to) {
  const float from_length = glm::length(from);
  const float to_length = glm::length(to);
  if (from_length < 1e-6f || to_length < 1e-6f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  const glm::vec3 a = from / from_length;
  const glm::vec3 b = to / to_length;
  const float d = glm::dot(a, b);
  if (d > 1.0f - 1e-6f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  // Opposite directions leave the axis open, so any perpendicular one does for the half turn.
  if (d < -1.0f + 1e-6f) return glm::angleAxis(kPi, AnyPerpendicular(a));
  const glm::vec3 axis = glm::normalize(glm::cross(a, b));
  return glm::angleAxis(std::acos(std::clamp(d, -1.0f, 1.0f)), axis);
}

}  // namespace garrison
