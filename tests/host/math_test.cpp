/*
 * Checks the math helpers (rotations, vector steps, angles, scalars, damping) against values
 * worked out by hand. Two shared checks do the rotation and vector comparisons: one compares
 * vectors component by component, the other compares quaternions as turns. Where inputs vary, a
 * local table feeds one loop and its label, if present, is printed on failure. The tests share no
 * state; one creates an Engine to confirm that entities follow the same angle conventions as the
 * free functions.
 */
#include "platform/math.h"

#include <gtest/gtest.h>

#include "platform/engine.h"

namespace garrison {
namespace {

// The tolerance is absolute and applies per component, so callers working in degrees pass a larger
// one; 0 demands an exact match.
void ExpectVec(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-5f, const char* why = "") {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << why;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << why;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << why;
}

// Same rotation: q and -q are the same turn.
void ExpectSameRotation(glm::quat a, glm::quat b, const char* why = "") {
  // For unit quaternions the dot product is the cosine of half the angle between them, and abs
  // folds -q onto q. The cosine is flat near 1, so 1e-5 lets through turns about half a degree
  // apart. Finer checks need ExpectVec.
  EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << why;
}

TEST(Maths, LookRotationTurnsForwardOntoTheDirection) {
  struct Case {
    const char* why;
    glm::vec3 forward;
    glm::vec3 up;
    glm::vec3 expected_right;  // where +x ends up
  };
  // The expected right is up x forward, normalised: (0,1,0) x (1,-1,1) = (1,0,-1), which gives
  // 0.7071 and -0.7071. Its y stays 0 however far forward tilts.
  const Case cases[] = {
      {"straight ahead is no turn", {0, 0, 1}, {0, 1, 0}, {1, 0, 0}},
      {"to the right", {1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
      {"behind", {0, 0, -1}, {0, 1, 0}, {-1, 0, 0}},
      {"unnormalised input", {0, 0, 5}, {0, 1, 0}, {1, 0, 0}},
      {"diagonal and down keeps right level", {1, -1, 1}, {0, 1, 0}, {0.7071068f, 0, -0.7071068f}},
  };
  for (const Case& c : cases) {
    const glm::quat q = LookRotation(c.forward, c.up);
    ExpectVec(q * glm::vec3(0, 0, 1), glm::normalize(c.forward), 1e-5f, c.why);
    // Forward alone would leave the roll about it free; fixing +x as well determines the whole
    // rotation.
    ExpectVec(q * glm::vec3(1, 0, 0), c.expected_right, 1e-5f, c.why);
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f) << c.why;
  }
  // Degenerate input stays well defined.
  ExpectSameRotation(LookRotation(glm::vec3(0.0f)), glm::quat(1, 0, 0, 0), "zero forward: identity");
  // Forward parallel to up gives no unique right, so just the direction and the unit length are
  // checked.
  const glm::quat up = LookRotation({0, 1, 0});
  ExpectVec(up * glm::vec3(0, 0, 1), {0, 1, 0}, 1e-5f, "forward along up still points forward");
  EXPECT_NEAR(glm::length(up), 1.0f, 1e-5f);
}

TEST(Maths, EulerAnglesFollowYawPitchRoll) {
  // Yaw turns forward to the right, positive pitch looks down, positive roll tips +x up.
  ExpectVec(Euler({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
  ExpectVec(Euler({90, 0, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
  ExpectVec(Euler({0, 0, 90}) * glm::vec3(1, 0, 0), {0, 1, 0});
  // Roll applies first, then pitch, then yaw.
  ExpectSameRotation(Euler({30, 40, 50}),
                     AngleAxis(40, {0, 1, 0}) * AngleAxis(30, {1, 0, 0}) * AngleAxis(50, {0, 0, 1}));

  struct Case {
    glm::vec3 degrees;
    glm::vec3 expected;  // what EulerAngles reads back (0..360)
  };
  // Angles are compared as plain numbers, so the wrap matters: -10 must read back as 350 and 450
  // as 90, and a zero that came back as 359.999 would fail.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},       {{10, 20, 30}, {10, 20, 30}}, {{-10, -20, -30}, {350, 340, 330}},
      {{45, 180, 0}, {45, 180, 0}}, {{0, 450, 0}, {0, 90, 0}},    {{80, 10, 5}, {80, 10, 5}},
  };
  for (const Case& c : cases) {
    const glm::quat q = Euler(c.degrees);
    ExpectVec(EulerAngles(q), c.expected, 2e-3f);
    ExpectSameRotation(Euler(EulerAngles(q)), q);
  }
  // Straight down: yaw and roll merge, but the rotation survives the round trip.
  for (const glm::vec3 gimbal : {glm::vec3(90, 30, 20), glm::vec3(-90, 10, 0), glm::vec3(270, 0, 45)}) {
    // At pitch 90 only yaw minus roll counts, so (90, 30, 20) is the same turn as (90, 10, 0). The
    // angles read back may therefore differ from the input, and rotations are compared instead.
    ExpectSameRotation(Euler(EulerAngles(Euler(gimbal))), Euler(gimbal), "gimbal lock");
  }
}

TEST(Maths, EntityEulerAnglesAgreeWithTheHelpers) {
  Engine engine;
  Entity& entity = engine.CreateEntity("e");
  entity.SetLocalEulerAngles({15, -70, 40});
  ExpectSameRotation(entity.LocalRotation(), Euler({15, -70, 40}));
  ExpectVec(entity.LocalEulerAngles(), EulerAngles(entity.LocalRotation()), 2e-3f);
  // LookAt takes a point and LookRotation a direction; they match here because the entity has not
  // been moved from the origin.
  entity.LookAt({3, 0, 3});
  ExpectSameRotation(entity.Rotation(), LookRotation({3, 0, 3}));
}

TEST(Maths, RotateTowardsVectors) {
  struct Case {
    const char* why;
    glm::vec3 current, target;
    float max_radians, max_magnitude;
    glm::vec3 expected;
  };
  const float r = 0.7071068f;
  // Direction and length are limited separately: from length 2 towards 5 with a delta of 1 the
  // result has length 3, even when the turn completes.
  const Case cases[] = {
      {"turns by at most the angle", {1, 0, 0}, {0, 0, 1}, kPi / 4, 0, {r, 0, r}},
      {"reaches the target direction", {1, 0, 0}, {0, 0, 1}, kPi, 0, {0, 0, 1}},
      {"length moves by at most the delta", {2, 0, 0}, {0, 0, 5}, kPi, 1, {0, 0, 3}},
      {"length reaches the target", {2, 0, 0}, {0, 0, 5}, kPi, 10, {0, 0, 5}},
      {"a zero vector just moves", {0, 0, 0}, {0, 0, 5}, kPi, 2, {0, 0, 2}},
      {"same direction changes length only", {0, 2, 0}, {0, 4, 0}, 0.1f, 1, {0, 3, 0}},
  };
  for (const Case& c : cases) {
    ExpectVec(RotateTowards(c.current, c.target, c.max_radians, c.max_magnitude), c.expected, 1e-5f, c.why);
  }
  // Opposite vectors turn about some perpendicular axis.
  const glm::vec3 half = RotateTowards({0, 0, 1}, {0, 0, -1}, kPi / 2, 0);
  // The turn axis is unspecified here, so the test checks properties that hold for each choice:
  // length kept, and a quarter turn away from the start.
  EXPECT_NEAR(glm::length(half), 1.0f, 1e-5f);
  EXPECT_NEAR(glm::dot(half, glm::vec3(0, 0, 1)), 0.0f, 1e-5f);
}

TEST(Maths, RotateTowardsAndInterpolateRotations) {
  const glm::quat identity(1, 0, 0, 0);
  const glm::quat yaw90 = Euler({0, 90, 0});
  // The quaternion overload takes its limit in degrees, unlike the vector one, which takes
  // radians.
  ExpectSameRotation(RotateTowards(identity, yaw90, 30), Euler({0, 30, 0}));
  ExpectSameRotation(RotateTowards(identity, yaw90, 200), yaw90);
  EXPECT_NEAR(Angle(identity, yaw90), 90.0f, 1e-3f);
  ExpectSameRotation(Slerp(identity, yaw90, 0.5f), Euler({0, 45, 0}));
  ExpectSameRotation(Slerp(identity, yaw90, 2.0f), yaw90, "slerp clamps t");
  // 1.5 times 90 degrees carries on past the target to 135.
  ExpectSameRotation(SlerpUnclamped(identity, yaw90, 1.5f), Euler({0, 135, 0}));
  ExpectSameRotation(Nlerp(identity, yaw90, 1.0f), yaw90);
  // The shorter arc even when the quaternions have opposite signs.
  ExpectSameRotation(Slerp(identity, -yaw90, 0.5f), Euler({0, 45, 0}));
  ExpectSameRotation(FromToRotation({0, 0, 1}, {1, 0, 0}), yaw90);
}

TEST(Maths, AnglesAndDirections) {
  EXPECT_NEAR(Angle(glm::vec3(0, 0, 1), glm::vec3(1, 0, 0)), 90.0f, 1e-4f);
  // A zero vector has no direction; the answer must be exactly 0, not NaN.
  EXPECT_EQ(Angle(glm::vec3(0.0f), glm::vec3(1, 0, 0)), 0.0f);
  // The sign follows the axis: about +y, forward to right is positive, matching positive yaw.
  EXPECT_NEAR(SignedAngle({0, 0, 1}, {1, 0, 0}, {0, 1, 0}), 90.0f, 1e-4f);
  EXPECT_NEAR(SignedAngle({0, 0, 1}, {-1, 0, 0}, {0, 1, 0}), -90.0f, 1e-4f);
  ExpectVec(FlatY({1, 5, -2}), {1, 0, -2});
  ExpectVec(DirectionTo({1, 1, 1}, {1, 1, 4}), {0, 0, 1});
  ExpectVec(DirectionTo({1, 1, 1}, {1, 1, 1.000001f}), {0, 0, 0}, 0.0f, "closer than 0.00001: zero");
  ExpectVec(MoveTowards(glm::vec3(0, 0, 0), glm::vec3(0, 0, 10), 3), {0, 0, 3});
  ExpectVec(MoveTowards(glm::vec3(0, 0, 0), glm::vec3(0, 0, 1), 3), {0, 0, 1});
  EXPECT_TRUE(Approximately(glm::vec3(1, 2, 3), glm::vec3(1, 2, 3.000001f)));
  EXPECT_FALSE(Approximately(glm::vec3(1, 2, 3), glm::vec3(1, 2, 3.001f)));
}

TEST(Maths, Scalars) {
  struct Case {
    const char* what;
    float actual, expected;
  };
  // Repeat wraps upwards, so -0.5 in a range of 3 gives 2.5. LerpAngle adds half of the +20 delta
  // to 350 and leaves 360 unwrapped.
  const Case cases[] = {
      {"clamp01 low", Clamp01(-1), 0},
      {"clamp01 high", Clamp01(2), 1},
      {"lerp clamps", Lerp(2, 4, 1.5f), 4},
      {"lerp unclamped", LerpUnclamped(2, 4, 1.5f), 5},
      {"inverse lerp", InverseLerp(2, 4, 3), 0.5f},
      {"inverse lerp of an empty range", InverseLerp(2, 2, 3), 0},
      {"repeat", Repeat(7.5f, 3), 1.5f},
      {"repeat negative", Repeat(-0.5f, 3), 2.5f},
      {"ping-pong rising", PingPong(1, 3), 1},
      {"ping-pong falling", PingPong(4, 3), 2},
      {"move towards stops at the target", MoveTowards(1, 2, 5), 2},
      {"move towards down", MoveTowards(5, 0, 2), 3},
      {"delta angle wraps", DeltaAngle(350, 10), 20},
      {"delta angle negative", DeltaAngle(10, 350), -20},
      {"lerp angle the short way", LerpAngle(350, 10, 0.5f), 360},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.actual, c.expected, 1e-5f) << c.what;
  EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Approximately(1.0f, 1.001f));
  // Near zero a purely relative tolerance would reject this pair, so an absolute floor is needed.
  EXPECT_TRUE(Approximately(0.0f, 1e-8f));
}

TEST(Maths, SmoothDampSettlesWithoutOvershoot) {
  float value = 0.0f;
  float velocity = 0.0f;
  float highest = 0.0f;
  for (int i = 0; i < 300; ++i) {
    // The velocity is updated by the call and must be carried into the next one; 300 steps make 5
    // seconds, many times the 0.3 smooth time.
    value = SmoothDamp(value, 10.0f, velocity, 0.3f, 1.0f / 60.0f);
    highest = std::max(highest, value);
  }
  EXPECT_NEAR(value, 10.0f, 1e-3f);
  EXPECT_LE(highest, 10.0f);
  // Speed limit.
  float limited = 0.0f;
  float limited_velocity = 0.0f;
  // A speed limit of 5 over a 0.1 second step allows a move of at most 0.5, however far the target
  // is.
  limited = SmoothDamp(limited, 100.0f, limited_velocity, 0.1f, 0.1f, 5.0f);
  EXPECT_LE(limited, 0.5f + 1e-4f);

  glm::vec3 position(0.0f);
  glm::vec3 speed(0.0f);
  for (int i = 0; i < 300; ++i)
    position = SmoothDamp(position, glm::vec3(0, 0, 4), speed, 0.2f, 1.0f / 60.0f);
  ExpectVec(position, {0, 0, 4}, 1e-3f);
}

}  // namespace
}  // namespace garrison
